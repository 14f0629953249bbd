#pragma once
#include "support/temp_dir.h"

namespace pim::game::testing {
using pim::testing::TempDir;
}  // namespace pim::game::testing
