#pragma once

#include <QString>
#include <vector>

namespace tessary {

// A place in the help: a topic, how far down it was scrolled and the words
// of the search that opened it (highlighted there).
struct HelpPlace {
    QString TopicId;
    int Scroll = 0;
    QString Highlight;
    // Opened from the list of found topics: choosing another topic there
    // replaces this place instead of adding one.
    bool FromSearch = false;
};

// The pages seen, for Back and Forward, as every help browser keeps them.
class HelpHistory {
  public:
    bool Empty() const { return places_.empty(); }
    // The place shown now; only valid when not Empty().
    const HelpPlace& Current() const { return places_[current_]; }
    // Keeps how far the current page is scrolled, for coming back to it.
    void SetCurrentScroll(int scroll);

    // A new page: the pages after the current one are dropped. A visit to
    // the page shown now changes nothing but its highlight; a page chosen in
    // the search list replaces one chosen there just before.
    void Visit(const HelpPlace& place);

    bool CanGoBack() const { return !places_.empty() && current_ > 0; }
    bool CanGoForward() const { return current_ + 1 < places_.size(); }
    // Steps back or forward; false (and nothing changes) at either end.
    bool GoBack();
    bool GoForward();

  private:
    std::vector<HelpPlace> places_;
    std::size_t current_ = 0;
};

}  // namespace tessary
