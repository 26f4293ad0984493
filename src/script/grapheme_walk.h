#pragma once
// Grapheme clusters of a text by ICU's character-break iteration.

#include <cstddef>
#include <functional>
#include <string_view>

// Calls the handler with each cluster as (begin, end) indices, in order.
void ForEachGrapheme(std::u16string_view text, const std::function<void(size_t, size_t)>& handler);
