/*
 * Checks the begin, move and end events of a DragArea and the order in which its calls are
 * accepted. Each event is written to the journal as text with its position, its move since the
 * previous event and the point of the press, so one string comparison covers all three.
 */
#include "engine/ui/DragArea.h"

#include <fmt/format.h>

#include "UiFixture.h"

namespace horde::test {
namespace {

/// The listeners' journal, as a base so that it outlives the fixture's world: unloading a scene mid-drag
/// ends the drag, and the end listener still writes here.
struct DragJournal {
    std::vector<std::string> journal;
};

// Bases are destroyed in reverse order of declaration, so DragJournal has to stay listed before
// UiFixture.
class DragAreaTest : protected DragJournal, public UiFixture {
protected:
    DragAreaTest() {
        area = &Add<DragArea>("Zone");
        Record(area->onBeginDrag, "begin");
        Record(area->onDrag, "drag");
        Record(area->onEndDrag, "end");
    }

    void Record(UiEvent<DragEventData>& event, std::string name) {
        event.AddListener([this, name](DragEventData data) {
            journal.push_back(fmt::format("{} at {},{} by {},{} from {},{}", name, data.position.x,
                                          data.position.y, data.delta.x, data.delta.y, data.pressPosition.x,
                                          data.pressPosition.y));
        });
    }

    DragArea* area = nullptr;
};

// The move is measured from the previous event: from 15,10 to 25,4 is 10,-6. The end repeats the
// last position and so reports 0,0, while the press point stays at 10,10 throughout.
TEST_F(DragAreaTest, ReportsPositionsAndTheMoveSinceThePreviousEvent) {
    EXPECT_TRUE(area->BeginDrag({10, 10}));
    EXPECT_TRUE(area->DragTo({15, 10}));
    EXPECT_TRUE(area->DragTo({25, 4}));
    EXPECT_TRUE(area->EndDrag({25, 4}));
    EXPECT_FALSE(area->IsDragging());
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "begin at 10,10 by 0,0 from 10,10", "drag at 15,10 by 5,0 from 10,10",
                           "drag at 25,4 by 10,-6 from 10,10", "end at 25,4 by 0,0 from 10,10"}));
}

// The one journal entry is the accepted begin; a second begin during a drag is refused.
TEST_F(DragAreaTest, CallsOutOfOrderFireNothing) {
    EXPECT_FALSE(area->DragTo({1, 1}));
    EXPECT_FALSE(area->EndDrag({1, 1}));
    area->BeginDrag({0, 0});
    EXPECT_FALSE(area->BeginDrag({2, 2}));
    EXPECT_EQ(journal.size(), 1u);
}

// No pointer position comes with the hiding, so the end is reported at the last known one, 30,0.
// Showing the area again does not continue the drag: a new BeginDrag is needed.
TEST_F(DragAreaTest, HidingTheAreaMidDragEndsTheDragWhereItWas) {
    area->BeginDrag({0, 0});
    area->DragTo({30, 0});
    area->gameObject().SetActive(false);
    EXPECT_FALSE(area->IsDragging());
    EXPECT_EQ(journal.back(), "end at 30,0 by 0,0 from 0,0");
    area->gameObject().SetActive(true);
    EXPECT_FALSE(area->DragTo({40, 0}));
}

}  // namespace
}  // namespace horde::test
