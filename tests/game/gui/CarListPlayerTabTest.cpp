// The car list marks the car of the player whose tab is open, also when it is filled
// again (a sort, a new track): the marked row, the details and Return all mean
// that player's car, and the other players' cars stay as they were.
#include "MenuAppTest.h"
#include "common/gui/MultiList2.h"
#include "common/settings/Settings.h"
#include "game/app/App.h"
#include "game/gui/CGui.h"
#include <MyGUI.h>
#include <unistd.h>
#include <array>
#include <filesystem>

namespace
{
namespace fs = std::filesystem;

class CarListTab : public MenuAppTest
{
protected:
    CarListTab() : MenuAppTest("carlisttab") {}
    std::string RowCar(size_t row) const { return gui->carList->getItemNameAt(row).asUTF8().substr(7); }
};
} // namespace

TEST_F(CarListTab, ARefilledListKeepsTheOpenPlayersCar)
{
    Settings& s = *app->pSet;
    gui->InitGui();
    ASSERT_TRUE(gui->tabPlayer && gui->carList);
    ASSERT_GT(gui->carList->getItemCount(), 2u);
    s.gui.car[0] = RowCar(0);
    s.gui.car[2] = RowCar(2);
    gui->OnPlayerTab(gui->tabPlayer, 2);
    ASSERT_EQ(gui->carList->getIndexSelected(), 2u);

    // Sorted the other way round, the third player's car is still the marked one.
    gui->carList->sortUp = !gui->carList->sortUp;
    gui->UpdateCarList();
    const size_t row = gui->carList->getIndexSelected();
    ASSERT_NE(row, MyGUI::ITEM_NONE);
    EXPECT_EQ(RowCar(row), s.gui.car[2]);
    EXPECT_EQ(gui->selectedCar, s.gui.car[2]);

    // Return on the car tab keeps every player's car.
    const std::array<std::string, 6> cars = s.gui.car;
    gui->SetCarSetting();
    EXPECT_EQ(s.gui.car, cars);
}
