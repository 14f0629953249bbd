#pragma once
// ComputerScript: the monitor window ("Computer", opened at world (0, 0)). It lists a few files
// drawn at random from a small pool; the selector moves up and down the list (wrapping), and the
// monitor shows the selected file's picture. "reminder.txt" — never on the first two lines of a
// list of three or more — shows the door's four-digit code. The list is shorter in some levels
// and with some showcase trophies.

#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace pim::game {

class ComputerScript : public pim::Component {
  PIM_COMPONENT(ComputerScript)

public:
  int layerMask = -1;
  std::vector<std::string> textElements;
  std::vector<int> pictureIndexs;
  std::vector<std::string> tempTextElements;
  std::vector<int> tempPictureIndexs;
  /// Monitor pictures by picture index (3 is the code screen).
  std::vector<std::string> monitorPictures;
  /// Digit pictures 0..9 and the blank (10).
  std::vector<std::string> spriteNumbers;
  std::string codeText = "4578";
  int qElements = 4;
  int currentElement = 1;
  ObjectRef selector, monitor_picture, code1, code2, code3, code4, ComputerCanvas;
  std::string fileSetSound = "fileSetSound";

  template <class R>
  static void reflect(R& r) {
    r.field("layerMask", &ComputerScript::layerMask);
    r.field("textElements", &ComputerScript::textElements);
    r.field("pictureIndexs", &ComputerScript::pictureIndexs);
    r.field("tempTextElements", &ComputerScript::tempTextElements);
    r.field("tempPictureIndexs", &ComputerScript::tempPictureIndexs);
    r.field("monitorPictures", &ComputerScript::monitorPictures);
    r.field("spriteNumbers", &ComputerScript::spriteNumbers);
    r.field("codeText", &ComputerScript::codeText);
    r.field("qElements", &ComputerScript::qElements);
    r.field("currentElement", &ComputerScript::currentElement);
    r.field("selector", &ComputerScript::selector);
    r.field("monitor_picture", &ComputerScript::monitor_picture);
    r.field("code1", &ComputerScript::code1);
    r.field("code2", &ComputerScript::code2);
    r.field("code3", &ComputerScript::code3);
    r.field("code4", &ComputerScript::code4);
    r.field("ComputerCanvas", &ComputerScript::ComputerCanvas);
    r.field("fileSetSound", &ComputerScript::fileSetSound);
    r.operation("addDoorCode", &ComputerScript::addDoorCode);
  }

  void Start() override;
  void Update() override;
  /// Called right after the window is created: the door whose code "reminder.txt" shows.
  void addDoorCode(std::string doorName, bool withoutTip);

  /// Files shown in `level` of `season` with the given showcase, for a draw r in [0.1, 0.9].
  static int filesShown(const std::string& level, const std::string& season, bool trophy5, bool trophy7,
                        bool trophy13, float r);

private:
  void fillPool();
  void buildList();
  void sortElements();
  void moveSelector(int delta);
};

}  // namespace pim::game
