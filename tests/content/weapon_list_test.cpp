/*
 * Checks the weapon list from both ends: the shipped file must load and make sense as a shop, and
 * damaged lists must be refused with a precise message. The shipped list goes through
 * LoadWeaponList, and its prices and stat bars are then compared. The damaged ones are built in
 * memory by ListOf, which makes one edit to an otherwise valid list, and go straight to
 * ParseWeaponList. Both calls return a result that holds either the list or an error text.
 */
#include "content/weapon_list.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "content/content_path.h"

namespace mordane
{
namespace
{

constexpr int kStartingCash = 4000;
constexpr int kSmallestMissionPay = 400;

TEST(WeaponList, ShopListHasElevenWeaponsTheRackCanNumber)
{
    const auto result = LoadWeaponList(ContentPath(kWeaponListFile));
    ASSERT_TRUE(result.ok()) << result.error();
    const auto& weapons = result.value().weapons;
    ASSERT_EQ(weapons.size(), kStoreWeaponCount);
    // The second weapon is within reach of the starting cash, and each later one up to the tenth
    // costs more than the one before, so the list reads as a ladder in the shop. The last is what
    // a player without a chosen secondary carries into every level: a humble sidearm, priced so.
    EXPECT_LE(weapons[1].price, kStartingCash);
    const std::size_t sidearm = weapons.size() - 1;
    // Starts at 2 because each price is compared with the one before, and the ladder begins at
    // weapon 1. Weapon 0 takes no part in the price checks, and the sidearm at the end is checked
    // separately.
    for (std::size_t i = 2; i < sidearm; ++i)
    {
        EXPECT_GT(weapons[i].price, weapons[i - 1].price) << weapons[i].name;
        EXPECT_GE(weapons[i].price, kSmallestMissionPay) << weapons[i].name;
    }
    EXPECT_LT(weapons[sidearm].price, weapons[1].price) << weapons[sidearm].name;
    EXPECT_EQ(weapons[sidearm].stats.weaponKind, weapon_kinds::kPistol);
    for (std::size_t i = 0; i < weapons.size(); ++i)
    {
        const WeaponStatBars bars = ShopStatBars(result.value(), i);
        for (float fill : {bars.damage, bars.fireRate, bars.clipSize, bars.reloadTime})
        {
            EXPECT_GT(fill, 0.0f) << weapons[i].name;
            EXPECT_LE(fill, 1.0f) << weapons[i].name;
        }
    }
}

// `count` plain weapons, one a line from line 3, the first edited by the case.
std::string ListOf(int count, std::string_view from, std::string_view to)
{
    std::string text = "{\n  \"weapons\": [\n";
    for (int i = 0; i < count; ++i)
    {
        std::string weapon =
            R"({"name": "W)" + std::to_string(i) +
            R"(", "price": 100, "damage": 10, "fireRate": 2, "clipSize": 10, "reloadSeconds": 1, )"
            R"("spreadDegrees": 1, "automatic": false, "rangeMetres": 40, "model": "pistol"})";
        // An empty `from` leaves the list unedited, for cases where only the count is wrong.
        if (i == 0 && !from.empty())
        {
            const std::size_t at = weapon.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            weapon.replace(at, from.size(), to);
        }
        // No comma follows the last weapon, since JSON does not allow one and the parse would fail
        // for the wrong reason.
        text += "    " + weapon + (i + 1 < count ? ",\n" : "\n");
    }
    return text + "  ]\n}\n";
}

struct BrokenList
{
    const char* what;
    int count;
    const char* from;
    const char* to;
    const char* message;
};

const BrokenList kBroken[] = {
    {"ten weapons", 10, "", "", "store.json:2: weapons: expected 11 weapons (one a rack slot), got 10"},
    {"unknown model", 11, R"("pistol")", R"("crossbow")",
     "store.json:3: weapons[0].model: expected one of \"pistol\", \"smg\", \"rifle\", \"shotgun\", "
     "\"sniper\", "
     "\"lmg\", \"launcher\", got \"crossbow\""},
    {"price as text", 11, R"("price": 100)", R"("price": "cheap")",
     "store.json:3: weapons[0].price: expected a whole number from 0 to 1000000, got \"cheap\""},
    {"no clip", 11, R"("clipSize": 10)", R"("clipSize": 0)",
     "store.json:3: weapons[0].clipSize: expected a whole number from 1 to 500, got 0"},
    {"automatic as a number", 11, R"("automatic": false)", R"("automatic": 1)",
     "store.json:3: weapons[0].automatic: expected true or false, got 1"},
    {"range without its unit", 11, R"("rangeMetres")", R"("range")",
     "store.json:3: weapons[0].range: unknown field (known fields: \"name\", \"price\", \"damage\", "
     "\"fireRate\", \"clipSize\", \"reloadSeconds\", \"spreadDegrees\", \"shotsPerTrigger\", \"automatic\", "
     "\"rangeMetres\", \"model\")"},
    {"two weapons of one name", 11, R"("W0")", R"("W1")",
     "store.json:4: weapons[1].name: the name \"W1\" is given to two weapons"},
};

TEST(WeaponList, BrokenListsNameLineAndField)
{
    for (const BrokenList& c : kBroken)
    {
        SCOPED_TRACE(c.what);
        // The text is passed in directly, and "store.json" serves as the label that opens each
        // message.
        const auto result = ParseWeaponList(ListOf(c.count, c.from, c.to), "store.json");
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error(), c.message);
    }
}

} // namespace
} // namespace mordane
