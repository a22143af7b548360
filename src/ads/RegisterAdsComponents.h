#pragma once

// Registers the advertising component types by name.
void RegisterAdsComponents();
