#pragma once

#include "store/WorkerRead.h"

#include <QString>
#include <QVariantList>

#include <functional>

class QWidget;

namespace qen {

class Dataset;

// A read that may take a while, run on a worker connection (WorkerRead) while the program waits
// for it: the wait cursor at once; a read that outlasts a moment also shows a modal box with a
// busy bar, so the windows keep repainting and no click or key reaches them meanwhile. Returns
// when the read is done and throws its error here, in the window's thread. `meanwhile`, when
// given, runs in the window's thread while the worker reads: two reads at once.
namespace BusyRead {
void run(QWidget *parent, const WorkerRead::Open &open, const WorkerRead::Read &read,
         const std::function<void()> &meanwhile = {});
// Reopens dataset on sql with the list's keys read on a worker: a connection of the read's own
// to the dataset's file, read-only, with the store's SQL functions (a program with functions of
// its own uses run). For a search that may walk a large table.
void reopen(QWidget *parent, Dataset &dataset, const QString &sql, const QVariantList &values);
}

} // namespace qen
