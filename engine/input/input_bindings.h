#pragma once
// The one table from axis and button names to what drives them. Any name can be read both ways:
// as a button it is held while any of its sources is; as an axis it is the sum of its sources.
//
// Text form (the settings file the desktop writes), one binding a line, '#' starts a comment:
//
//   Fire1=mouse0,gamepad:righttrigger
//   Horizontal=+d,-a,+right,-left,gamepad:leftx
//   Mouse X=mousex*0.1,gamepad:rightx
//
// A name with nothing after '=' is unbound. Names are case-sensitive, tokens are not.
#include "engine/input/input_source.h"

#include <map>
#include <string>
#include <vector>

namespace mordane
{

class InputBindings
{
  public:
    // The game's defaults: WASD and arrows, mouse look, space jump, C/ctrl crouch, shift run,
    // R reload, Q/E and the wheel for weapons, G grenade, H medikit, F use, mouse 0/1 fire.
    static InputBindings Defaults();

    const std::vector<InputSource>* Find(const std::string& name) const;
    void Set(const std::string& name, std::vector<InputSource> sources);
    // Binds `name` to a comma-separated token list; "" on success, else the reason (nothing changes).
    std::string SetFromText(const std::string& name, const std::string& tokens);
    void Remove(const std::string& name);
    std::vector<std::string> Names() const;
    const std::map<std::string, std::vector<InputSource>>& table() const { return table_; }

    // Reads a whole settings text over this table (names it does not mention keep their binding).
    // Returns every error as "ORIGIN:LINE: NAME: reason"; good lines still apply.
    std::vector<std::string> Load(const std::string& text, const std::string& origin);
    // Every binding, one line each, sorted by name; Load() of it gives this table back.
    std::string Format() const;
    std::string FormatOne(const std::string& name) const;
    // The token list of `sources`, as FormatOne writes it after the '='.
    static std::string FormatList(const std::vector<InputSource>& sources);

  private:
    std::map<std::string, std::vector<InputSource>> table_;
};

} // namespace mordane
