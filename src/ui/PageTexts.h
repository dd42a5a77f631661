#pragma once
// Fixed labels of a page template: every Text on a node named "LocalizationText_..." holds a
// localization key in the template and shows that key's text in the player's language.

namespace engine {
class GameObject;
}

void LocalizePageTexts(engine::GameObject& page);
