// ScanScript(): the blocks of a script from the first word of each line. Only a block's header
// line is split into tokens, for its name; the rest is read when the block is looked up.
#include <algorithm>
#include <array>
#include <set>

#include "platform/resource/blocks.h"
#include "platform/resource/fields.h"

namespace platform::resource::detail {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

struct OpenBlock {
    ScannedBlock block;
    int depth = 1;       // END lines still to come: nested popups add theirs
    bool named = false;  // false: the header's name is bad, and the block is left out
};

class Scanner {
  public:
    explicit Scanner(std::string_view text) : text_(text) {}

    ScannedScript Run() {
        std::size_t pos = text_.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0;
        int number = 0;
        while (pos < text_.size()) {
            const std::size_t end = std::min(text_.find('\n', pos), text_.size());
            ScanLine(text_.substr(pos, end - pos), pos, ++number);
            pos = end + 1;
        }
        if (open_) Close(text_.size());
        return std::move(scanned_);
    }

  private:
    void ScanLine(std::string_view raw, std::size_t start, int number) {
        const std::size_t next = std::min(start + raw.size() + 1, text_.size());
        const LineStart head = ReadLineStart(raw);
        if (head.blank) return;
        const auto kind = StatementKind(head.word);
        if (open_ && !kind) {
            if (head.alone && head.word == "END") {
                if (--open_->depth == 0) Close(next);
            } else if (open_->block.kind == Kind::Menu && head.word == "POPUP") {
                ++open_->depth;
            }
            return;
        }
        // A statement starting inside a block ends that block here, so that reading it
        // reports the missing END at this line.
        if (open_) Close(next);
        if (!kind) {
            scanned_.errors.push_back({number, UnknownStatement(head.word)});
            return;
        }
        open_ = OpenBlock{{*kind, {}, start, 0, number}};
        Name(raw);
    }

    // The name as the block's reader takes it; a fault there is its reader's message.
    void Name(std::string_view raw) {
        ScannedBlock& block = open_->block;
        try {
            Line header{block.line, Tokenize(raw, block.line)};
            Fields fields(header);
            block.name = fields.Name("name");
            open_->named = true;
        } catch (const SyntaxError& /*fault*/) {
            open_->named = false;
        }
    }

    void Close(std::size_t next) {
        ScannedBlock& block = open_->block;
        block.length = next - block.offset;
        if (!open_->named) {
            // Reading the block gives the header's fault in its reader's own words.
            ParseError error;
            const Block view{block.kind, block.name, block.offset, block.length, block.line};
            if (!ParseBlock(view, text_, &error)) scanned_.errors.push_back(error);
        } else if (!Seen(block.kind).insert(UpperName(block.name)).second) {
            scanned_.errors.push_back(
                {block.line,
                 "duplicate " + std::string(KindName(block.kind)) + " name " + block.name});
        } else {
            scanned_.blocks.push_back(std::move(block));
        }
        open_.reset();
    }

    // The names of a kind so far, in upper case: names differing only in case clash.
    std::set<std::string>& Seen(Kind kind) { return seen_[static_cast<std::size_t>(kind)]; }

    std::string_view text_;
    std::optional<OpenBlock> open_;
    std::array<std::set<std::string>, std::variant_size_v<Parsed>> seen_;
    ScannedScript scanned_;
};

}  // namespace

ScannedScript ScanScript(std::string_view text) {
    return Scanner(text).Run();
}

}  // namespace platform::resource::detail
