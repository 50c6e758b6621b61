// The names a resource script may use for styles and keys, and the pixel colours.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::resource {

// Dialog styles. The window system header has none; these are their usual values.
constexpr std::uint32_t DS_ABSALIGN = 0x0001;
constexpr std::uint32_t DS_SYSMODAL = 0x0002;
constexpr std::uint32_t DS_LOCALEDIT = 0x0020;
constexpr std::uint32_t DS_SETFONT = 0x0040;
constexpr std::uint32_t DS_MODALFRAME = 0x0080;
constexpr std::uint32_t DS_NOIDLEMSG = 0x0100;

namespace detail {

// A WS_, DS_, BS_, SS_, BSS_, ES_ or LBS_ constant by its name.
std::optional<std::uint32_t> StyleByName(std::string_view name);

// A virtual key by its name, with or without the VK_ prefix ("F2", "VK_F2", "RETURN").
std::optional<unsigned> VirtualKeyByName(std::string_view name);

// A pixel character as 0xAARRGGBB: '0'-'9', 'a'-'f' (either case) are the 16 standard colours,
// '.' is transparent. False for any other character. (A plain bool: this runs for every pixel.)
bool PixelColour(char c, std::uint32_t& colour);
constexpr std::uint32_t kTransparent = 0x00000000;

}  // namespace detail
}  // namespace platform::resource
