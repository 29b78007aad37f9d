#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "support/sandbox.h"

namespace vorta {

/// A file of someone else's, outside the work folder, and links to it in the folder.
struct Planted {
    Sandbox work, outside;
    std::filesystem::path target = outside.folder() / "ajeno.txt";

    Planted() { std::ofstream{target} << "ajeno"; }
    std::filesystem::path link(const std::string& name) const {
        const std::filesystem::path at = work.folder() / name;
        create_symlink(target, at);
        return at;
    }
};

}  // namespace vorta
