/*
 * Enters the UI component types in the global TypeRegistry, each under a fixed name; UiDriver's
 * refusal messages look those names up.
 */
#include "engine/ui/UiTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace horde {

void UiTypes::Register() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Register<Canvas>("Canvas");
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Text>("Text");
    registry.Register<Image>("Image");
    registry.Register<Selectable>("Selectable");
    // The second template argument names Selectable as the base type, which is itself registered
    // just above. DragArea is registered without a base.
    registry.Register<Button, Selectable>("Button");
    registry.Register<Toggle, Selectable>("Toggle");
    registry.Register<Slider, Selectable>("Slider");
    registry.Register<InputField, Selectable>("InputField");
    registry.Register<DragArea>("DragArea");
}

}  // namespace horde
