/*
 * Derives an ini file path from the name of a printer, and loads and saves the print settings
 * there. The path is worked out again at each call, so the name has to be set before LoadFromIni
 * or SaveToIni. Clear empties the name along with the settings but keeps the folder.
 */
#include "paper/layout/tconfigimprimante.h"

#include "base/fileoperations.h"
#include "platform/tinifile.h"
#include "platform/winpath.h"

namespace {

const QString kCfgImpGeneral = QStringLiteral("GENERAL");
const QString kCfgImpDecalages = QStringLiteral("DECALAGES");

} // namespace

// "Accueil: Étage 2" gives "accueil__etage_2". Names that differ only by case or by replaced
// characters lead to the same file.
QString NomFichierConfigImprimante(const QString& NomImprimante)
{
    static const struct
    {
        const char16_t* De;
        const char16_t* Vers;
    } remplacements[] = {
        {u" ", u"_"},
        {u"à", u"a"},
        {u"â", u"a"},
        {u"ä", u"a"},
        {u"é", u"e"},
        {u"è", u"e"},
        // "ê" becomes "ë", which itself is kept: files named this way exist.
        {u"ê", u"ë"},
        {u"ï", u"i"},
        {u"î", u"i"},
        {u"ô", u"o"},
        {u"ö", u"o"},
        {u"ù", u"u"},
        {u"û", u"u"},
        {u"ü", u"u"},
        {u":", u"_"},
        {u"/", u"_"},
        {u"\\", u"_"},
        {u"*", u"_"},
        {u".", u"_"},
    };
    // Lowering comes first because the table lists only lower-case letters: "É" has to be "é" by
    // the time the pairs are applied.
    QString nom = NomImprimante.toLower();
    for (const auto& r : remplacements)
        nom.replace(QString::fromUtf16(r.De), QString::fromUtf16(r.Vers));
    return nom;
}

TConfigImprimante::TConfigImprimante(const QString& LeRepertoire) : FRepertoire(AjouteAntiSlash(LeRepertoire))
{
    // The settings have no initial values in the class, so this call gives them their first ones.
    Clear();
}

void TConfigImprimante::Clear()
{
    FNomImprimante = NomImprimante_Defaut();
    FHowToDrawCoche = HowToDrawCoche_Defaut();
    FPenWidth = PenWidth_Defaut();
    FEspacePointill = EspacePointill_Defaut();
    FDecalGauche_Recto = DecalGauche_Recto_Defaut();
    FDecalDroite = DecalDroite_Defaut();
    FDecalGauche_Verso = DecalGauche_Verso_Defaut();
    FRegleGauche = RegleGauche_Defaut();
}

void TConfigImprimante::SetPenWidth(qint32 value)
{
    // 0 is accepted; a negative value leaves the former one in place.
    if (value >= 0)
        FPenWidth = value;
}

void TConfigImprimante::SetEspacePointill(qint32 value)
{
    if (value >= 0)
        FEspacePointill = value;
}

QString TConfigImprimante::NomFichierIni() const
{
    return FRepertoire + NomFichierConfigImprimante(FNomImprimante) + QStringLiteral(".ini");
}

void TConfigImprimante::LoadFromIni()
{
    const QString fichier = NomFichierIni();
    if (!FileExists(fichier))
        return;
    const TIniFile ini(fichier);
    // Only a stored 0 means solid. Any other number gives dotted, and so does a missing key, which
    // reads as 1.
    FHowToDrawCoche = ini.ReadInteger(kCfgImpGeneral, QStringLiteral("TYPE_DESSIN_COCHES"), 1) == 0
                          ? THowToDrawCoche::thdPlein
                          : THowToDrawCoche::thdPointilles;
    // Goes through the setter, so a negative number in the file leaves the current width rather
    // than the default.
    SetPenWidth(ini.ReadInteger(kCfgImpGeneral, QStringLiteral("EPAISSEUR_COCHES"), PenWidth_Defaut()));
    SetEspacePointill(
        ini.ReadInteger(kCfgImpGeneral, QStringLiteral("ESPACEMENT_POINTILLES"), EspacePointill_Defaut()));
    FDecalGauche_Recto =
        ini.ReadInteger(kCfgImpDecalages, QStringLiteral("DECAL_GAUCHE_RECTO"), DecalGauche_Recto_Defaut());
    FDecalDroite = ini.ReadInteger(kCfgImpDecalages, QStringLiteral("DECAL_DROITE"), DecalDroite_Defaut());
    FDecalGauche_Verso =
        ini.ReadInteger(kCfgImpDecalages, QStringLiteral("DECAL_GAUCHE_VERSO"), DecalGauche_Verso_Defaut());
    FRegleGauche = ini.ReadBool(kCfgImpDecalages, QStringLiteral("REGLE_GAUCHE"), RegleGauche_Defaut());
}

void TConfigImprimante::SaveToIni() const
{
    // Without a name the path would be the folder followed by a bare ".ini".
    if (FNomImprimante.isEmpty())
        return;
    TIniFile ini(NomFichierIni());
    ini.BeginUpdate();
    // The number of the enum value is what the file holds, and LoadFromIni tests it against 0:
    // renumbering THowToDrawCoche would change the meaning of existing files.
    ini.WriteInteger(kCfgImpGeneral, QStringLiteral("TYPE_DESSIN_COCHES"), qint32(FHowToDrawCoche));
    ini.WriteInteger(kCfgImpGeneral, QStringLiteral("EPAISSEUR_COCHES"), FPenWidth);
    ini.WriteInteger(kCfgImpGeneral, QStringLiteral("ESPACEMENT_POINTILLES"), FEspacePointill);
    ini.WriteInteger(kCfgImpDecalages, QStringLiteral("DECAL_GAUCHE_RECTO"), FDecalGauche_Recto);
    ini.WriteInteger(kCfgImpDecalages, QStringLiteral("DECAL_DROITE"), FDecalDroite);
    ini.WriteInteger(kCfgImpDecalages, QStringLiteral("DECAL_GAUCHE_VERSO"), FDecalGauche_Verso);
    ini.WriteBool(kCfgImpDecalages, QStringLiteral("REGLE_GAUCHE"), FRegleGauche);
    ini.EndUpdate();
}
