#pragma once

#include "ProfileCopier.h"
#include "gui/RecordControls.h"
#include "gui/SuiteDialog.h"
#include "gui/SuiteFileDialog.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The customer profile "客户66档案与分析": eight pages with one control per Customer column, the
// photo and OK/close. It never writes the customer row: the callers fill it, show it and save it
// through ClearCustomerProfile, LoadCustomerProfile and SaveCustomerProfile.
class TFormCh_info final : public qen::SuiteDialog
{
    Q_OBJECT
public:
    explicit TFormCh_info(QWidget *parent = nullptr);
    ~TFormCh_info() override;

    QTabWidget *PageControl1;
    QLabel *Image1;
    QPushButton *Button2;    // "添加照片"
    QPushButton *BitBtn1;    // OK; enabled means unsaved changes
    QPushButton *BitBtn2;    // close with the save prompt
    QPushButton *Button11;   // close in view mode
    QPushButton *Button1;    // hidden; ends the dialog with 1
    QLineEdit *Edit1;        // hidden: full path of the photo last chosen
    QLineEdit *Edit2;        // hidden: the photo's name inside Image, stored in bmp
    QLineEdit *Edit3;        // hidden: the folder Image
    QRadioButton *sex1;
    QRadioButton *sex2;
    QComboBox *fl;
    QComboBox *jiguan;
    // The dialog matches without regard to case, so ".JPG" from Windows cameras shows too.
    qen::FileChooser OpenDialog1{QStringLiteral("OpenDialog1"), QString(),
                                 {QStringLiteral("*.jpg (*.jpg)"), QStringLiteral("*.bmp (*.bmp)"), QStringLiteral("*.jpeg (*.jpeg)")}};

    // A page control by its object name (column name, or Name/Nickname/Compname).
    QWidget *control(const QString &name) const { return m_fields.control(name); }
    qen::ProfileCopier &copier() { return *m_copier; }

    void BitBtn1Click();
    void BitBtn2Click();
    void Button2Click();
    void Button11Click();
    void sex1Click();
    void sex2Click();
    void flClick();
    void jiguanClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    class Widgets;
    QWidget *buildPage(int page);
    QWidget *makeControl(const qen::ProfileField &field, QWidget *parent);
    QWidget *makeSexButtons(QWidget *parent);
    void buildPhoto(QWidget *page);
    void showDefaultPicture(bool male);

    qen::RecordControls m_fields{qen::ProfileFields::all()};
    std::unique_ptr<Widgets> m_widgets;
    std::unique_ptr<qen::ProfileCopier> m_copier;
};

extern TFormCh_info *FormCh_info;
