#pragma once

#include <QKeySequence>
#include <QString>
#include <vector>

class TMainForm;

// The main menu as data: captions, component names, shortcut keys and handlers, in menu order.
struct MainMenuItem {
    const char *name;   // component name; empty for a separator line
    QString caption;
    QKeySequence shortcut;
    void (TMainForm::*handler)();
};

struct MainMenuTop {
    const char *name;
    QString caption;
    std::vector<MainMenuItem> items;
};

const std::vector<MainMenuTop> &mainMenuTree();
