#pragma once

#include "TestKit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>

namespace qen::test {

// Parent of the watchers below; cancelModalWatchers() stops those a test left waiting, so none
// fires into the next test with its captures gone.
QObject *modalWatchers();
void cancelModalWatchers();

// Waits for a modal window of class T (the start-up shows several in a row, so "the next modal"
// is not precise enough), then runs `act` on it.
template <typename T>
void whenModal(std::function<void(T *)> act, int timeoutMs = 15000)
{
    auto *timer = new QTimer(modalWatchers());
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [=]() {
        T *modal = qobject_cast<T *>(QApplication::activeModalWidget());
        if (modal && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(modal);
        } else if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

// The files the start-up reads: a skin with its two start-up pictures, and the login keys of
// setup.ini emptied (whatever the installed file holds).
void prepareStartupFiles(const TempProgramFolder &folder, const QString &skin = QStringLiteral("TestSkin"));
// Adds an account row directly (the password as given: a hash or an old clear text).
qint64 addAccountRow(const QString &user, const QString &storedPassword);
int accountCount();

} // namespace qen::test
