// The window's look: the "Interface" chooser on the "Options" tab, filled
// from the skin catalogues of the program's and the suite's skin folders.
#include "entry/shell/tfoprinc.h"

#include "base/pathfunctions.h"
#include "base/programfolders.h"
#include "entry/shell/tmarlcxcombobox.h"
#include "entry/shell/trd_skinsconf.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>

// Builds the skin chooser and applies what is picked in it. CreeSkins prepares the configuration
// and the combo, then ChargeSkins fills it from the catalogues, and a later choice goes through
// dxBarCBSkinChange. SkinCourant links these steps: read from the settings first, it decides which
// entry is selected and follows each skin applied with success.
QString TFoPrinc::GetDossierSkins()
{
    QString racine = GetDossierRessources(43);
    // Falls back on the parent of the program's folder: a program in C:\App\Bin gets
    // C:\App\Resources\Skins.
    if (racine.isEmpty()) {
        QDir programme(QCoreApplication::applicationDirPath());
        programme.cdUp();
        racine = programme.absolutePath();
    }
    const QString dossier = IncludeTrailingPathDelimiter(racine) + QStringLiteral("Resources\\Skins");
    QDir().mkpath(ToNativePath(dossier));
    return dossier;
}

void TFoPrinc::CreeSkins()
{
    skinConf = std::make_unique<TRD_SkinsConf>();
    skinIni = std::make_unique<TRD_SkinIni>();
    SkinCourant = skinIni->FSkinName;
    QWidget* page = nullptr;
    for (int i = 0; i < dxRibbon->count(); ++i)
        if (dxRibbon->tabText(i) == QLatin1String("&Options"))
            page = dxRibbon->widget(i);
    // Without the tab there is no chooser, but SkinCourant is already known.
    if (!page)
        return;
    auto* mise = qobject_cast<QHBoxLayout*>(page->layout());
    auto* libelle = new QLabel(QStringLiteral("Interface"), page);
    dxBarCBSkin = new TMarlcxComboBox(page);
    dxBarCBSkin->setObjectName(QStringLiteral("dxBarCBSkin"));
    dxBarCBSkin->setMinimumWidth(140);
    libelle->setBuddy(dxBarCBSkin);
    if (mise) {
        // Both inserts go just before the last item of the layout. As the count grows in between,
        // the label comes first, then the combo, and the last item stays last.
        mise->insertWidget(mise->count() - 1, libelle);
        mise->insertWidget(mise->count() - 1, dxBarCBSkin);
    }
    dxBarCBSkin->OnChange = [this](TMarlcxComboBox&) { dxBarCBSkinChange(); };
    ChargeSkins();
}

void TFoPrinc::ChargeSkins()
{
    if (!skinConf || !dxBarCBSkin)
        return;
    const QString commun = GetDossierSkinsCommun();
    QStringList fichiers{IncludeTrailingPathDelimiter(GetDossierSkins()) + QStringLiteral("confskins.xml")};
    // The common folder is joined without adding a separator, so it must already end with one.
    if (!commun.isEmpty())
        fichiers << commun + QStringLiteral("confskins.xml");
    for (QString& f : fichiers)
        f = ToNativePath(f);
    skinConf->LoadFromXMLFiles(fichiers);
    TStringList choix;
    skinConf->LoadSkins(choix);
    dxBarCBSkin->ClearNoChange();
    // Adding the first entry to an empty combo makes it current: with OnChange active, merely
    // filling the list would apply that skin.
    dxBarCBSkin->PushOnChange();
    // The entries keep bare pointers, so the skin objects must live as long as the entries do.
    for (int i = 0; i < choix.Count(); ++i)
        dxBarCBSkin->addItem(choix.Strings(i), QVariant::fromValue(static_cast<void*>(choix.Objects(i))));
    dxBarCBSkin->PopOnChange();
    dxBarCBSkin->SetItemIndexNoChange(TRD_SkinsConf::IndexOfSkinOriginalName(choix, SkinCourant));
}

void TFoPrinc::dxBarCBSkinChange()
{
    const int i = dxBarCBSkin->currentIndex();
    if (i < 0)
        return;
    const auto* item = static_cast<const TRD_SkinItem*>(dxBarCBSkin->itemData(i).value<void*>());
    // A skin that could not be applied leaves SkinCourant on the previous one.
    if (item && AppliqueSkin(item->FOriginalName, *this, skinConf.get()))
        SkinCourant = item->FOriginalName;
}
