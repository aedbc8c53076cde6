#pragma once

#include "gui/GridColumn.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace qen {

class Connection;
class Dataset;

// The summary's seven lists of a customer's child rows, without widgets: which table each reads,
// the column that ties a row to the customer, the grid columns and the memo cuts.
struct SummaryList {
    const char *dataset;     // the window's dataset name
    const char *database;    // "qendata" or "tixing"
    const char *table;
    const char *ownerColumn; // holds the customer's qenid as text
    struct Column {
        const char *name;
        const char *title;
        int width;           // pixels; 0: sized to the sample
        const char *sample;  // the column's usual content
    };
    std::vector<Column> columns;
    const char *cutColumn;   // memo shown cut in the grid, or null
    int cutChars;
};

class SummaryLists final
{
public:
    // In the order the summary opens them.
    static const std::vector<SummaryList> &all();
    static const SummaryList *byDataset(const QString &name);
    // "select * from <table> where <owner>=?"
    static QString statement(const SummaryList &list);
    // Titles, the memo cut; the dataset is created on its list's connection by the caller.
    static void describe(Dataset *dataset, const SummaryList &list);
    // The list's grid columns, in order.
    static GridColumns gridColumns(const SummaryList &list);
};

} // namespace qen
