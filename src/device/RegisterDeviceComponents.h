#pragma once

// Registers the device quality and display components by name, with their editor fields.
void RegisterDeviceComponents();
