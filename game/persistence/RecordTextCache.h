#pragma once

#include <optional>
#include <string>
#include <utility>

namespace orc::game {

// A record's text as last written, kept with what it was written from. The periodic save runs
// every few seconds on the frame and mostly finds a record as it was; building a large text again
// only to find it equal to the stored one was most of what a save cost.
//
// `Source` must hold everything the text is made of (compared with ==): the text is rebuilt
// whenever the source differs from the one it was last built from, so a change to anything the
// source holds can never leave a stale text. Comparing the source, rather than counting calls to
// the record's mutators, keeps a mutator added later (or a field changed from outside the record)
// from being missed.
template <typename Source>
class RecordTextCache {
public:
    // The text of `source`, built by `write(source)` only when `source` differs from the last one.
    template <typename Write>
    const std::string& TextOf(const Source& source, Write&& write) {
        if (!_source || !(*_source == source)) {
            _text = std::forward<Write>(write)(source);
            _source = source;
        }
        return _text;
    }
    // The same for a source built only to be compared, which is kept without a copy.
    template <typename Write>
    const std::string& TextOf(Source&& source, Write&& write) {
        if (!_source || !(*_source == source)) {
            _text = std::forward<Write>(write)(std::as_const(source));
            _source = std::move(source);
        }
        return _text;
    }

private:
    std::optional<Source> _source;
    std::string _text;
};

}  // namespace orc::game
