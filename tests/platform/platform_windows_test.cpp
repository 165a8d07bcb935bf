// The system calls on Windows: a module is mapped as resources, so none of its code runs.
#include "platform/platform.h"
#include "platform/windows_api.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const velto_detail::SystemCalls& native() {
    return velto_detail::nativeSystemCalls();
}

// What the planted module's entry point leaves in the working folder when it runs.
constexpr const char kMarker[] = "velto-planted-module-ran";

bool markerLeft() {
    return GetFileAttributesA(kMarker) != INVALID_FILE_ATTRIBUTES;
}

// The planted module, a DLL whose entry point leaves the marker, by absolute path.
std::string plantedModule() {
    char folder[velto_detail::kMaxModulePath];
    return native().libraryFolder(folder, sizeof folder)
               ? folder + std::string(VELTO_TEST_PLANTED_MODULE_FROM_LIBRARY)
               : std::string();
}

TEST(PlatformModule, ModuleIsMappedWithoutRunningItsCode) {
    const std::string path = plantedModule();
    ASSERT_FALSE(path.empty());
    DeleteFileA(kMarker);

    velto_detail::ModuleHandle module = native().loadModule(path.c_str());
    ASSERT_NE(module, nullptr) << path;
    native().freeModule(module);
    EXPECT_FALSE(markerLeft()) << "the module's entry point ran";

    // Loaded as code, the same module does leave the marker.
    HMODULE code = LoadLibraryA(path.c_str());
    ASSERT_NE(code, nullptr) << path;
    FreeLibrary(code);
    EXPECT_TRUE(markerLeft());
    DeleteFileA(kMarker);
}

}  // namespace
