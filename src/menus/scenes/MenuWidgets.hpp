#pragma once

// The menus' screens are built from the shared widget kit in the menus' look.
#include "core/ui/ScreenWidgets.hpp"
