// A list box holds at most 32,767 lines. A list that could be longer keeps its first lines, in
// its own order, and ends with one line that counts the lines left out.
#pragma once

#include <cstdint>
#include <string>

namespace long_list {

inline constexpr std::int32_t kMostShownLines = 32766;

// Counts a list's lines as they come: Take() is true while a line still has room.
class Shown {
  public:
    bool Take() {
        if (shown < kMostShownLines) {
            ++shown;
            return true;
        }
        ++more;
        return false;
    }
    std::int64_t More() const { return more; }
    // "(N more are not shown)", or nothing when every line was shown.
    std::string Closing() const {
        return more == 0 ? std::string() : "(" + std::to_string(more) + " more are not shown)";
    }

  private:
    std::int32_t shown = 0;
    std::int64_t more = 0;
};

}  // namespace long_list
