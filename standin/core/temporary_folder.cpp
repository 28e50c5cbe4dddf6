/*
 * Creates a folder with a random name among the system's temporary files and deletes it with its
 * contents at destruction.
 */
#include "standin/core/temporary_folder.h"

#include <random>

#include "standin/core/platform.h"

namespace standin {

TemporaryFolder::TemporaryFolder() {
    // create_directory answers false for a folder that exists, so another number is drawn.
    do {
        path_ = std::filesystem::temp_directory_path() / ("satchel-" + std::to_string(std::random_device{}()));
    } while (!std::filesystem::create_directory(path_));
}

TemporaryFolder::~TemporaryFolder() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryFolder::operator/(std::string_view relative) const {
    return PathToHost(path_ / PathFromHost(relative));
}

}  // namespace standin
