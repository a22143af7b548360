#pragma once

// Registers the tool library's component types by name.
void RegisterToolsComponents();
