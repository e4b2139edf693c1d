#pragma once
// The story scene's book: the campaign told chapter by chapter, each page over its chapter's own
// ground. A chapter's page opens once the chapter's first mission is cleared; the prologue is
// always open. Its tabs are buttons "ShowPage(n)"; the backdrop of page n is the template
// "Story/BackdropN", built when the page shows and gone when another does.
#include "engine/core/component.h"
#include "engine/core/handle.h"

#include <string>
#include <vector>

namespace mordane
{

class Button;
class GameObject;
class Text;

class StoryPages final : public Component
{
  public:
    struct Page
    {
        std::string tab;   // "CHAPTER 2"
        std::string title; // "THE RIVER TOWN"
        std::string text;
        int opensAfterMission = 0; // cleared missions needed ("UnlockedLevels"); 0: always open
    };

    static constexpr const char* kBackdropPrefix = "Story/Backdrop";

    std::vector<Page> pages;
    std::vector<Handle<Button>> tabs; // one a page
    Handle<Text> titleText;
    Handle<Text> bodyText;

    void Start() override;

    // Shows page `page` when it is open; a locked page says which mission opens it instead.
    void ShowPage(int page);

    bool IsOpen(int page) const;
    int shownPage() const { return shown_; }
    static std::string TabCaption(const Page& page, bool open);

  private:
    void RefreshTabs();

    Handle<GameObject> backdrop_;
    int shown_ = -1;
};

} // namespace mordane
