// The built-in custom-control library: found by its name only, entry points by ordinal only.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "platform/win.h"

namespace {

// Turns a handle into a number, because LoadLibrary reports failure as a small error code in place
// of a handle, and null checks alone would miss it. The tests load the library under many
// spellings, confirm that near misses give the not-found code, and then look up entry points
// through the handle.
std::uintptr_t Value(HINSTANCE h) {
    return reinterpret_cast<std::uintptr_t>(h);
}

constexpr std::uintptr_t kFileNotFound = 2;
constexpr std::uintptr_t kFirstValidHandle = 32;

TEST(ControlLibrary, LoadsByItsNameInAnyCaseWithOrWithoutPathAndExtension) {
    for (const char* name : {"CCL.DLL", "ccl.dll", "Ccl.Dll", "CCL", "ccl",
                             R"(C:\WINDOWS\SYSTEM\CCL.DLL)", "/usr/lib/vog/ccl.dll", "A:CCL"}) {
        SCOPED_TRACE(name);
        const HINSTANCE h = LoadLibrary(name);
        EXPECT_GE(Value(h), kFirstValidHandle);
        // Each spelling must lead to the same handle, not just to some valid one.
        EXPECT_EQ(h, LoadLibrary("CCL.DLL"));
        FreeLibrary(h);
    }
}

TEST(ControlLibrary, AnyOtherNameIsNotFound) {
    for (const char* name : {"", "USER.EXE", "CCL.EXE", "CCL2.DLL", "XCCL.DLL", "CCL.DLL.OLD",
                             "CCL.DLL/", "CC.DLL", "CCL.DLL "}) {
        SCOPED_TRACE(name);
        // The name is matched exactly after the path is dropped: "CCL.DLL/" leaves an empty name,
        // and a trailing blank counts as part of it.
        EXPECT_EQ(Value(LoadLibrary(name)), kFileNotFound);
    }
    EXPECT_EQ(Value(LoadLibrary(nullptr)), kFileNotFound);
}

TEST(ControlLibrary, EntryPointsByOrdinal) {
    const HINSTANCE h = LoadLibrary("CCL.DLL");
    // MAKEINTRESOURCE puts the number where a name pointer would go, which marks the lookup as one
    // by ordinal.
    auto entry = [&](WORD ordinal) { return GetProcAddress(h, MAKEINTRESOURCE(ordinal)); };
    EXPECT_EQ(entry(2), AsFarProc(&DialogBox));
    EXPECT_EQ(entry(3), AsFarProc(&DialogBoxParam));
    EXPECT_EQ(entry(4), AsFarProc(&CreateDialog));
    EXPECT_EQ(entry(9), AsFarProc(&MessageBox));
    EXPECT_EQ(entry(14), AsFarProc(&DefDlgProc));
    const FARPROC version = entry(11);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(FromFarProc<WORD (*)()>(version)(), 0x0200);

    // These are the gaps around the ordinals above, such as 8 and 10 beside 9, plus both ends of
    // the WORD range.
    for (const WORD ordinal : std::initializer_list<WORD>{0, 1, 5, 8, 10, 12, 13, 15, 0xFFFF}) {
        SCOPED_TRACE(ordinal);
        EXPECT_EQ(entry(ordinal), nullptr);
    }
    // By name, or from a handle that is not the library: nothing.
    EXPECT_EQ(GetProcAddress(h, "CCLMessageBox"), nullptr);
    // The failed load hands over its error code 2 as the handle. Ordinal 9 exists in the real
    // library, so the null result comes from the handle.
    EXPECT_EQ(GetProcAddress(LoadLibrary("USER.EXE"), MAKEINTRESOURCE(9)), nullptr);
    EXPECT_EQ(GetProcAddress(nullptr, MAKEINTRESOURCE(9)), nullptr);
    FreeLibrary(h);
}

}  // namespace
