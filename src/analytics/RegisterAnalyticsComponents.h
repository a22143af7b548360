#pragma once

// Registers the analytics component types by name.
void RegisterAnalyticsComponents();
