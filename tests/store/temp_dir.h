#pragma once
#include "support/temp_dir.h"

namespace pim::store::testing {
using pim::testing::readFile;
using pim::testing::TempDir;
using pim::testing::writeFile;
}  // namespace pim::store::testing
