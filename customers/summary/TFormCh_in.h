#pragma once

#include "gui/SuiteDialog.h"

#include <QHash>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace qen {
class DataGrid;
class Dataset;
struct SummaryList;
}

// The customer summary "客户资料": a header with the customer's contact data, six tabs of the
// customer's child rows and the referral panel of related customers, each list on a dataset of
// the window's own over the data module's connections. The global window FormCh_in is filled
// and shown by ShowCustomerSummary; read-only windows of the same class show related customers.
class TFormCh_in final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TFormCh_in(QWidget *parent = nullptr);
    ~TFormCh_in() override;

    // Header edits from a customer row, then the seven lists re-read for its key.
    void fillFrom(qen::Dataset *customer);
    // The header alone, from the row a profile edit saved.
    void fillHeader(qen::Dataset *customer);
    // The read-only look of a related customer's window: only the mail button stays.
    void makeSecondary();
    bool isSecondary() const;

    // The customer shown: the header's hidden key.
    QString customerKey() const;

    // Header.
    QLineEdit *Edit9, *Edit4, *Edit1, *Edit3, *Edit2, *Edit6, *Edit5, *Edit7, *Edit8, *cz, *Edit10;
    QPushButton *Button4;    // mail
    QPushButton *button3;    // full profile
    QPushButton *Button1;    // template printing
    QPushButton *Button17;   // close
    QLabel *Label15;         // hidden: "0" the global window, "1" a related customer's
    QTabWidget *PageControl1;
    QGroupBox *GroupBox2;    // "转介绍系统"

    // The window's datasets and their grids.
    qen::Dataset *sj1, *bf, *gmcp, *fk, *fileA, *newlxfs, *xggh;
    qen::DataGrid *DBGridEh3, *DBGridEh1, *DBGridEh2, *DBGridEh4, *DBGridEh5, *DBGridEh6, *DBGridEh7;

    // Tab buttons.
    QPushButton *Button2, *Button22, *Button23;              // events
    QPushButton *Button8, *Button9, *Button10;               // visits
    QPushButton *Button5, *Button6, *Button7;                // deals
    QPushButton *Button14, *Button15, *Button16;             // feedback
    QPushButton *Button11, *Button12, *Button18, *Button13;  // documents
    QPushButton *Button19, *Button20, *Button21;             // contact methods
    QPushButton *Button24, *Button25, *Button26;             // related customers

    void button3Click();
    void Button1Click();
    void Button4Click();
    void Button17Click();
    void DBGridEh7DblClick();

    void Button2Click();
    void Button22Click();
    void Button23Click();
    void Button8Click();
    void Button9Click();
    void Button10Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button14Click();
    void Button15Click();
    void Button16Click();
    void Button11Click();
    void Button12Click();
    void Button18Click();
    void Button13Click();
    void Button19Click();
    void Button20Click();
    void Button21Click();
    void Button24Click();
    void Button25Click();
    void Button26Click();

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildHeader();
    void buildPages();
    void buildReferralPanel();
    qen::DataGrid *makeGrid(QWidget *parent, const char *name, qen::Dataset *dataset, const QRect &geometry);
    qen::Dataset *makeDataset(const char *name);
    QPushButton *pageButton(QWidget *page, const char *name, const QString &text, int x, int width = 90);
    QLabel *hint(QWidget *page, const QString &text);
    void refreshMailButton();
    void FormCloseQuery();
    // After a visit or an event changed: the desktop's lists of them.
    static void refreshTodayVisits();
    static void refreshEvents();

};

extern TFormCh_in *FormCh_in;
