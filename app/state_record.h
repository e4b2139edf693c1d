#pragma once
// The game state record as the console prints and compares it: one name=value a line, integers
// in decimal, booleans as true/false, lists comma-separated.
#include <string>
#include <utility>
#include <vector>

namespace mordane
{

std::vector<std::pair<std::string, std::string>> StateRecordFields();
// False when there is no such field.
bool StateRecordField(const std::string& name, std::string& value);

} // namespace mordane
