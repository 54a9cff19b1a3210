/*
 * Keeps the help places visited in order and the index of the one shown. Visit drops the places
 * after it unless that place is revisited; GoBack and GoForward only move the index.
 */
#include "app/helpviewer/help_history.h"

namespace tessary {

void HelpHistory::SetCurrentScroll(int scroll) {
    if (!places_.empty()) places_[current_].Scroll = scroll;
}

void HelpHistory::Visit(const HelpPlace& place) {
    if (!places_.empty()) {
        HelpPlace& current = places_[current_];
        if (current.TopicId == place.TopicId) {
            current.Highlight = place.Highlight;
            current.FromSearch = current.FromSearch && place.FromSearch;
            return;
        }
        places_.resize(current_ + 1);
        // Two search picks in a row: the new place overwrites the current one.
        if (current.FromSearch && place.FromSearch) {
            current = place;
            return;
        }
    }
    places_.push_back(place);
    current_ = places_.size() - 1;
}

bool HelpHistory::GoBack() {
    if (!CanGoBack()) return false;
    --current_;
    return true;
}

bool HelpHistory::GoForward() {
    if (!CanGoForward()) return false;
    ++current_;
    return true;
}

}  // namespace tessary
