/*
 * Stores how a wall panel looks at the start, marks it opened or used, and puts it back on
 * request. Start must run before openPanel or removeMessage, because backMessage restores the tag,
 * picture and positions that Start read. Opening an electric panel also looks the active level up
 * in a fixed table and writes new patrol limits into enemy components by field name. Doors, lasers
 * or enemies that cannot be found are logged and the remaining work goes on.
 */
#include "game/minigames/panel_script.h"

#include "game/minigames/minigame_support.h"

namespace pim::game {

PIM_REGISTER_COMPONENT(PanelScript)

namespace {

// Who walks further once a laser is off, by level: the panel (when the level has two), the
// enemy ("guardToChange", "guardToChange2" or a scene object name), its behaviour, the patrol
// limit and its new value.
struct PatrolChange {
  const char* level;
  const char* panel;
  const char* enemy;
  const char* behaviour;
  const char* limit;
  float value;
};

// An empty panel name matches whichever panel was opened. Each matching row is applied, so one
// panel can change two enemies: in Japan12 both guards get a rightEnd of 4.19.
constexpr PatrolChange kPatrolChanges[] = {
    {"Russia1", "", "guardToChange", "EnemyScript", "leftEnd", 0.7f},
    {"Russia4", "", "guardToChange", "AmbalScript", "rightEnd", 4.0f},
    {"Russia5", "", "guardToChange", "EnemyScript", "rightEnd", -0.8f},
    {"Russia6", "", "guardToChange", "AmbalScript", "leftEnd", -4.1f},
    {"Russia7", "", "guardToChange", "ScientistScript", "rightEnd", -0.9f},
    {"Russia9", "", "guardToChange", "ScientistScript", "leftEnd", -0.8f},
    {"Russia10", "", "guardToChange", "EnemyScript", "rightEnd", 2.3f},
    {"Russia11", "", "guardToChange", "MummyScript", "rightEnd", 4.0f},
    {"Russia12", "", "guardToChange", "EnemyScript", "rightEnd", 2.4f},
    {"Russia13", "", "guardToChange", "EnemyScript", "rightEnd", -0.8f},
    {"Japan2", "", "guardToChange", "EnemyScript", "rightEnd", 4.1f},
    {"Japan4", "", "guardToChange", "ScientistScript", "leftEnd", 4.1f},
    {"Japan5", "", "guardToChange", "EnemyScript", "leftEnd", -4.0f},
    {"Japan5", "", "Mummy", "MummyScript", "rightEnd", 2.5f},
    {"Japan6", "electricPanel1", "guardToChange", "ScientistScript", "rightEnd", -3.95f},
    {"Japan6", "electricPanel2", "guardToChange", "EnemyScript", "leftEnd", -0.55f},
    {"Japan7", "electricPanel1", "guardToChange", "AmbalScript", "leftEnd", -2.4f},
    {"Japan7", "electricPanel2", "guardToChange", "AmbalScript", "rightEnd", 4.1f},
    {"Japan9", "", "guardToChange", "EnemyScript", "leftEnd", -0.85f},
    {"Japan9", "", "Security2", "EnemyScript", "rightEnd", 4.17f},
    {"Japan10", "electricPanel1", "guardToChange", "EnemyScript", "leftEnd", -0.87f},
    {"Japan10", "electricPanel2", "guardToChange", "ScientistScript", "rightEnd", 0.87f},
    {"Japan12", "", "guardToChange", "EnemyScript", "rightEnd", 4.19f},
    {"Japan12", "", "guardToChange2", "ScientistScript", "rightEnd", 4.19f},
    {"Japan13", "", "guardToChange", "JRobotScript", "rightEnd", 1.0f},
};

}  // namespace

// "laserA/laserB" gives "laserA"; a name without a slash is returned whole.
std::string PanelScript::firstTarget() const {
  auto slash = doorName.find('/');
  return slash == std::string::npos ? doorName : doorName.substr(0, slash);
}

void PanelScript::Start() {
  // This has to come first: electric() tests prevTag, not the live tag, so it still answers
  // correctly after openPanel has untagged the object.
  prevTag = gameObject().tag();
  prevSprite = spriteOf(&gameObject());
  if (electric()) {
    if (GameObject* laser = engine().findIncludingInactive(firstTarget())) laserLinePosition = laser->transform().position();
    else
      logOnce("panel-laser:" + gameObject().name(), "PanelScript on \"" + gameObject().name() + "\": doorName \"" +
                                                        doorName + "\" names no laser");
  } else if (engine().findIncludingInactive(firstTarget()) == nullptr) {
    logOnce("panel-door:" + gameObject().name(),
            "PanelScript on \"" + gameObject().name() + "\": doorName \"" + doorName + "\" names no door");
  }
  // Taken before any slide, so backMessage can return to an absolute position instead of
  // subtracting the offset.
  startLocalPosition_ = transform().localPosition();
}

void PanelScript::removeMessage() {
  isUsed = true;
  gameObject().setTag("Untagged");
  if (GameObject* note = messageWithCode.get()) note->setTag("Untagged");
}

void PanelScript::openPanel() {
  Vec3 p = transform().localPosition();
  // The slide is relative to the current position: a local x of 2.0 becomes 2.15, and a second
  // call would move it on to 2.30.
  transform().setLocalPosition({p.x + 0.15f, p.y, p.z});
  setSprite(&gameObject(), openPanelSprite);
  gameObject().setTag("Untagged");
  changePatrols();
}

void PanelScript::changePatrols() {
  const std::string& level = engine().activeSceneName();
  for (const PatrolChange& c : kPatrolChanges) {
    if (level != c.level) continue;
    // The first character tells whether the row names a panel; an empty string skips the name
    // test.
    if (*c.panel && gameObject().name() != c.panel) continue;
    std::string who = c.enemy;
    // The two guard names stand for this component's references; another name, such as "Mummy", is
    // looked up in the scene.
    GameObject* enemy = who == "guardToChange"    ? guardToChange.get()
                        : who == "guardToChange2" ? guardToChange2.get()
                                                  : engine().find(who);
    // The null test comes first, so the write is tried only on an enemy that was found. A failure
    // is logged and the loop moves on to the next row.
    if (!enemy || !writeComponentField(enemy, c.behaviour, c.limit, c.value))
      logOnce("patrol:" + gameObject().name() + ":" + who, "Panel \"" + gameObject().name() + "\" in " + level +
                                                              ": no " + c.behaviour + "." + c.limit + " on " + who +
                                                              " to change");
  }
}

void PanelScript::backMessage() {
  isUsed = false;
  gameObject().setTag(prevTag);
  if (electric()) {
    // The panel slides back too, so replaying a checkpoint never walks it along the wall.
    transform().setLocalPosition(startLocalPosition_);
    setSprite(&gameObject(), prevSprite);
    // WiresScript::cut moves the laser to y -10 when the right wire is cut; this returns it to the
    // world position read in Start.
    if (GameObject* laser = engine().findIncludingInactive(firstTarget())) laser->transform().setPosition(laserLinePosition);
  } else if (GameObject* note = messageWithCode.get()) {
    note->setTag("Messages");
  }
}

}  // namespace pim::game
