/*
 * Fills one title and one body text from a list of pages, gating each page by the stored count of
 * cleared missions. Start captions the tabs and shows the last open page; later calls to ShowPage
 * swap the texts and, for an open page, the backdrop. shown_ and backdrop_ change together, so
 * they still describe the last open page while a locked page's notice is on display.
 */
#include "game/menus/story_pages.h"

#include "game/menus/menu_sounds.h"
#include "game/state/pref_keys.h"

#include "engine/audio/clip_names.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace mordane
{

void StoryPages::Start()
{
    // The newest open page first: what the player has just earned.
    int newest = 0;
    for (int i = 0; i < static_cast<int>(pages.size()); ++i)
    {
        if (IsOpen(i))
        {
            newest = i;
        }
    }
    RefreshTabs();
    ShowPage(newest);
}

void StoryPages::ShowPage(int page)
{
    if (page < 0 || page >= static_cast<int>(pages.size()))
    {
        return;
    }
    const Page& p = pages[static_cast<std::size_t>(page)];
    if (!IsOpen(page))
    {
        PlayMenuSound(clips::kButtonClick);
        if (Text* title = titleText.Get())
        {
            title->text = p.title;
        }
        if (Text* body = bodyText.Get())
        {
            body->text =
                "This page opens when you clear mission " + std::to_string(p.opensAfterMission) + ".";
        }
        return;
    }
    // Going back from a locked page's notice to the page in shown_ keeps its backdrop and rewrites
    // only the texts.
    if (page != shown_)
    {
        if (GameObject* old = backdrop_.Get())
        {
            Destroy(old);
        }
        const Template* scenery = Resources::Load(kBackdropPrefix + std::to_string(page));
        backdrop_ = scenery != nullptr ? Handle<GameObject>(Instantiate(scenery)) : Handle<GameObject>();
        // Set even when the template was missing, so the load is tried again only after another
        // open page has been shown.
        shown_ = page;
    }
    if (Text* title = titleText.Get())
    {
        title->text = p.title;
    }
    if (Text* body = bodyText.Get())
    {
        body->text = p.text;
    }
}

bool StoryPages::IsOpen(int page) const
{
    if (page < 0 || page >= static_cast<int>(pages.size()))
    {
        return false;
    }
    const int needed = pages[static_cast<std::size_t>(page)].opensAfterMission;
    // With opensAfterMission at 3, a stored count of 2 keeps the page locked and 3 opens it; a
    // missing key counts as 0.
    return needed <= 0 || PlayerPrefs::GetInt(prefkeys::kUnlockedLevels, 0) >= needed;
}

std::string StoryPages::TabCaption(const Page& page, bool open)
{
    return open ? page.tab : page.tab + " (LOCKED)";
}

void StoryPages::RefreshTabs()
{
    for (std::size_t i = 0; i < tabs.size() && i < pages.size(); ++i)
    {
        if (Button* tab = tabs[i].Get())
        {
            if (Text* caption = tab->label())
            {
                caption->text = TabCaption(pages[i], IsOpen(static_cast<int>(i)));
            }
        }
    }
}

} // namespace mordane
