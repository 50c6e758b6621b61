// embedded.rc was compiled into this program by vog-rc and registered itself before main.
#include <gtest/gtest.h>

#include "platform/resource/resource.h"
#include "platform/win.h"

using namespace platform::resource;

// Looks up a dialog and an image without registering anything here, the image by its number
// written as text, and compares their fields.
TEST(EmbeddedScript, IsFoundByItsNames) {
    const DialogTemplate* dialog = FindDialog("DLG_EMBEDDED");
    ASSERT_NE(dialog, nullptr);
    // Holds )" and )x", which would each end a C++ raw string, and a backslash.
    EXPECT_EQ(dialog->caption, "Caf\xE9 )\" )x\" \\ done");
    EXPECT_EQ(dialog->cx, 30);
    ASSERT_EQ(dialog->controls.size(), 1u);
    EXPECT_EQ(dialog->controls[0].style, BS_DEFPUSHBUTTON);

    const ImageTemplate* bitmap = FindImage("1205");
    ASSERT_NE(bitmap, nullptr);
    const std::vector<std::uint32_t> pixels = {0xFFFF0000, 0xFFFFFFFF};
    EXPECT_EQ(bitmap->pixels, pixels);
}
