#pragma once

// The level-end and offer screens' components and the operations their buttons call.
void RegisterScreensComponents();
