#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace qen {

// The windows of the main program, created once after the login in one fixed order and freed
// at the end in the reverse order. The order lives only in MainProgramWindows.cpp.
class MainProgramWindows final
{
public:
    struct Entry {
        const char *className;
        // Creates the window and sets its global instance; empty while the window is not built yet.
        std::function<QWidget *()> create;
        // Frees the window and empties its global instance.
        std::function<void()> destroy;
    };

    MainProgramWindows() = default;
    ~MainProgramWindows();
    MainProgramWindows(const MainProgramWindows &) = delete;
    MainProgramWindows &operator=(const MainProgramWindows &) = delete;

    // The full order, built and not yet built windows alike.
    static const std::vector<Entry> &creationOrder();

    void createAll();
    void destroyAll();
    // Class names of the windows created, in creation order.
    QStringList created() const { return m_createdNames; }

private:
    std::vector<const Entry *> m_created;
    QStringList m_createdNames;
};

} // namespace qen
