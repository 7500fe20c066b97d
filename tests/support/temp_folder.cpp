#include "support/temp_folder.h"

#include <random>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    // create_directory is false when the name is taken: another draw.
    std::random_device random;
    do
        path_ = fs::temp_directory_path() / ("banqi-test-" + std::to_string(random()));
    while (!fs::create_directory(path_));
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}
