/*
 * A skin chooser: it lists the data module's skin set by title, and applying a row makes that
 * row's action field the current skin. The first dialog built becomes Form_HMD and registers with
 * TForm1 a chooser that runs it modally; that dialog's destructor clears both. Applying writes the
 * name to the skin ini file and sets it in the session. It then asks Form1, FormCh_list, Form7 and
 * form6, each only when present, to reload their pictures.
 */
#include "TForm_HMD.h"

#include "DesktopLinks.h"
#include "TForm1.h"
#include "TForm7.h"
#include "TFormCh_list.h"
#include "Tform6.h"

#include "data/TDATA1.h"
#include "gui/DataGrid.h"
#include "gui/MessageBoxes.h"
#include "gui/SettingsWriter.h"
#include "settings/IniFile.h"
#include "session/Session.h"
#include "store/Dataset.h"

#include <QHeaderView>
#include <QPushButton>

TForm_HMD *Form_HMD = nullptr;

TForm_HMD::TForm_HMD(QWidget *parent)
    : SuiteDialog(parent)
{
    setObjectName(QStringLiteral("Form_HMD"));
    setWindowTitle(QStringLiteral("更改外观"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setClientSize(300, 330);

    DBGridEh1 = new qen::DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setGeometry(8, 8, 284, 270);
    DBGridEh1->horizontalHeader()->setStretchLastSection(true);
    if (DATA1)
        DBGridEh1->setDataset(DATA1->skin, {qen::GridColumn::fitting(QStringLiteral("title"), QStringLiteral("皮肤列表"), {})});
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, &TForm_HMD::Button2Click);

    Button2 = addButton("Button2", QStringLiteral("立即应用"), QRect(112, 292, 86, 26));
    Button1 = addButton("Button1", QStringLiteral("关闭"), QRect(206, 292, 86, 26));
    setCancelButton(Button1);
    connect(Button2, &QPushButton::clicked, this, &TForm_HMD::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TForm_HMD::Button1Click);

    if (!Form_HMD)
        Form_HMD = this;
    // The lambda reads Form_HMD when it is called, so once the global is cleared it opens nothing.
    TForm1::setSkinChooser([] {
        if (Form_HMD)
            Form_HMD->exec();
    });
}

TForm_HMD::~TForm_HMD()
{
    if (Form_HMD == this) {
        Form_HMD = nullptr;
        TForm1::setSkinChooser({});
    }
}

void TForm_HMD::Button2Click()
{
    qen::Dataset *skin = DATA1->skin;
    // With no current row there is nothing to apply.
    if (!skin->isActive() || skin->eof())
        return;
    const QString name = skin->fieldText(QStringLiteral("action"));
    // The folder name goes into paths: only a plain name of an installed skin folder is taken.
    if (!qen::desktop::isUsableSkinName(name)) {
        qen::MessageBoxes::info(this, QStringLiteral("皮肤“%1”没有安装，外观未更改。").arg(skin->fieldText(QStringLiteral("title"))));
        return;
    }
    // The skin is worn now even when it cannot be kept for the next start.
    qen::SettingsWriter(this, qen::IniFile::skin()).write(QStringLiteral("setting"), QStringLiteral("action"), name);
    qen::Session::setSkinName(name);
    // Each window reloads on its own; a picture the skin lacks stays empty.
    if (Form1)
        Form1->Button1Click();
    if (FormCh_list)
        FormCh_list->Button17Click();
    if (Form7)
        Form7->loadSkinPicture();
    if (form6)
        form6->loadSkinPicture();
}

// Closes with result 2.
void TForm_HMD::Button1Click()
{
    done(2);
}
