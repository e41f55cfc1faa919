/*
 * Carries the touch settings between the fields of a TObjPCG and an ini file. Charger first checks
 * that the file can be opened, then runs EchangeChamps with a reader; Enregistrer runs the same
 * list with a writer. Both exchange objects hold the ini and a current section, which the list
 * changes as it goes, so the place of a line decides the section of its key. Rectangles and fonts
 * travel as text.
 */
#include "entry/touch/tobjpcg.h"

#include "base/fontfunctions.h"
#include "platform/exception.h"
#include "platform/fichiercompagnon.h"
#include "platform/tinifile.h"
#include "platform/winpath.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

const QString STactile = QStringLiteral("TACTILE");
const QString SRetourDebut = QStringLiteral("TACTILE_RETOUR_DEBUT");
const QString SLangue = QStringLiteral("TACTILE_LANGUE");
const QString SLegende = QStringLiteral("TACTILE_LEGENDE");

// The ini layer reads a file it cannot open as empty; a model that exists
// but cannot be read must not silently turn into the defaults.
void VerifieLisible(const QString& fichier)
{
    const QString chemin = ResolveExistingPath(fichier);
    // A missing file is no error here: the read that follows then finds no key and gives the
    // defaults.
    if (chemin.isEmpty())
        return;
    // A model is the operator's own (a link to it is followed), opened
    // without waiting: what is no regular file is said.
    TEtatCompagnon etat;
    // The opening is only a test; the descriptor is closed at once and the ini layer opens the
    // file for itself.
    const int fd = OuvreFichierOrdinaire(chemin, O_RDONLY, TLien::Suivi, &etat);
    if (fd < 0)
        throw EFOpenError(
            QStringLiteral("Impossible d'ouvrir le fichier %1 : %2").arg(fichier, RaisonRefusLecture(etat)));
    ::close(fd);
}

// Has the same method names and argument order as TEcrivainPCG, which is all EchangeChamps relies
// on. A method added to one is needed in the other as soon as the list calls it. Each call uses
// the section set at that moment.
struct TLecteurPCG
{
    const TIniFile& ini;
    QString section;

    void S(const char* cle, QString& v, const QString& defaut)
    {
        v = ini.ReadString(section, QString::fromLatin1(cle), defaut);
    }
    void I(const char* cle, qint32& v, qint32 defaut)
    {
        v = ini.ReadInteger(section, QString::fromLatin1(cle), defaut);
    }
    void B(const char* cle, bool& v, bool defaut)
    {
        v = ini.ReadBool(section, QString::fromLatin1(cle), defaut);
    }
    void F(const char* cle, TFont& police)
    {
        // Fonts have no default in the list: an absent key passes an empty text to
        // TexteVersPolice.
        TexteVersPolice(police, ini.ReadString(section, QString::fromLatin1(cle), QString()));
    }
    void R(const char* cle, TRect& v, const TRect& defaut)
    {
        // The text is parsed into a copy, so v only ever receives a complete rectangle or the
        // default. An absent key reads as an empty text, which TexteVersRect refuses, and
        // "0,0,20,x" is refused for its last part; both give the default.
        TRect r = defaut;
        if (!TObjPCG::TexteVersRect(ini.ReadString(section, QString::fromLatin1(cle), QString()), r))
            r = defaut;
        v = r;
    }
};

// The unnamed parameters take the defaults of the shared list and ignore them: a value equal to
// its default is still written, so the saved file does not depend on later changes to the
// defaults.
struct TEcrivainPCG
{
    TIniFile& ini;
    QString section;

    void S(const char* cle, const QString& v, const QString& = QString())
    {
        ini.WriteString(section, QString::fromLatin1(cle), v);
    }
    void I(const char* cle, qint32 v, qint32 = 0) { ini.WriteInteger(section, QString::fromLatin1(cle), v); }
    void B(const char* cle, bool v, bool = false) { ini.WriteBool(section, QString::fromLatin1(cle), v); }
    void F(const char* cle, const TFont& police) { S(cle, PoliceVersTexte(police)); }
    void R(const char* cle, const TRect& r, const TRect& = TRect{}) { S(cle, TObjPCG::RectVersTexte(r)); }
};

// Every stored field in the order the file is written. Reading and writing
// walk the same list, so a key cannot be read under one name and written
// under another; a default may name a field read before it.
template <class Echange> void EchangeChamps(Echange& e, TObjPCG& o)
{
    // Must come before the first key, and again at each change of section below.
    e.section = STactile;
    e.B("utilisable", o.TaUtilisable, false);
    e.S("ImgApercu", o.TAImgApercu, QString());
    e.B("CentrerQuestions", o.TaCentrerQuestions, false);
    e.S("ACCUEILImage", o.TaAccueilImage, QStringLiteral("AccueilEcranTactilev1.jpg"));
    e.I("ACCUEILImageDispo", o.TaAccueilImageDispo, 2);
    e.I("ACCUEILColor", o.TaAccueilColor, 0);
    e.I("Dispo_Boutons", o.Tadispo_boutons, 0);
    e.S("Im_Bouton_prec", o.TaImgPrec, QStringLiteral("arriere.gif"));
    e.S("Im_Bouton_Suiv", o.TaImgSuiv, QStringLiteral("avant.gif"));
    e.S("Im_Bouton_Valider", o.TaImgValider, QStringLiteral("valide.gif"));
    e.S("Im_Bouton_Annuler", o.TaImgAnnuler, QStringLiteral("annule.gif"));
    e.S("Im_Bouton_Debut", o.TaImgRetourDebut, QString());
    // With -1 an absent key falls in the range of 0 or less that keeps the automatic placement.
    e.I("PosXBtnSuiv", o.TaPosXBtnSuiv, -1);
    e.I("PosYBtnSuiv", o.TaPosYBtnSuiv, -1);
    e.I("PosXBtnPrec", o.TaPosXBtnPrec, -1);
    e.I("PosYBtnPrec", o.TaPosYBtnPrec, -1);
    e.I("PosXBtnDebut", o.TaPosXBtnDebut, -1);
    e.I("PosYBtnDebut", o.TaPosYBtnDebut, -1);
    e.S("Im_Bouton_Coche", o.TaImgCoche, QStringLiteral("Coche.gif"));
    e.S("Im_Bouton_DeCoche", o.TaImgDeCoche, QStringLiteral("NonCoche.gif"));
    // Has to stay ahead of the pressed picture, whose default is the value just read here.
    e.S("Im_Bouton_texte", o.TaImgTexte, QStringLiteral("NonCoche.gif"));
    // Written with this case; keys are read without case.
    e.S("Im_Bouton_textedown", o.TaImgTexteDown, o.TaImgTexte);
    e.I("CoulCocheText", o.TaCoulCocheText, 255);
    e.I("CoulCocheTextDown", o.TaCoulCocheTextDown, 240);
    e.I("margeH", o.TaMargeH, 30);
    e.I("margeB", o.TaMargeB, 30);
    e.I("margeG", o.TaMargeG, 30);
    e.I("margeD", o.TaMargeD, 30);
    // Read before the five keys that follow, which default to it. With InterQ=25 and no
    // ApresTitreDate, TaApresTitreDate becomes 25; with neither key, both become 20.
    e.I("InterQ", o.TaApresTitre, 20);
    e.I("ApresTitreQuali", o.TaApresTitreQuali, o.TaApresTitre);
    e.I("ApresTitreQuanti", o.TaApresTitreQuanti, o.TaApresTitre);
    e.I("ApresTitreTexte", o.TaApresTitreTexte, o.TaApresTitre);
    e.I("ApresTitreDate", o.TaApresTitreDate, o.TaApresTitre);
    e.I("ApresTitreHeure", o.TaApresTitreHeure, o.TaApresTitre);
    // The key does not match the field name; under another key, values already stored would no
    // longer be found and 10 would be used.
    e.I("InterRepTablApresTitreHeure", o.TaInterRepTab, 10);
    e.I("ApresRep", o.TaApresRep, 7);
    e.I("PourCentTab", o.TaPourCentTab, 50);
    e.I("InterRepY", o.TaInterRepY, 10);
    // Follows InterRepY for the same reason: InterRepY=15 alone gives 15 here too.
    e.I("InterRepYQuali", o.TaInterRepYQuali, o.TaInterRepY);
    e.I("PosHoriTab", o.TaPosHoriTab, 2);
    e.I("InterRepXTexte", o.TaInterRepXTexte, 0);
    e.I("InterRepYTexte", o.TaInterRepYTexte, 0);
    e.I("NbColNum", o.TaNbColNum, 5);
    e.I("NbColTexte", o.TaNbColTexte, 10);
    e.I("DecLettreX", o.TaDecLettreX, 0);
    e.I("DecLettreY", o.TaDecLettreY, 0);
    e.I("TypeClavier", o.TaTypeClavier, 0);
    e.I("PositionClavier", o.TaPositionClavier, 0);
    e.B("UseCadreClavier", o.TaCadreClavier, false);
    e.I("CoulCadreClavier", o.TaCoulCadreClavier, 0);
    e.I("WidthCadreClavier", o.TaWidthCadreClavier, 0);
    e.I("CoulCadreH", o.TaCoulCadreH, 10518608);
    e.I("CoulCadreB", o.TaCoulCadreB, 10518608);
    e.I("CoulCadreG", o.TaCoulCadreG, 0);
    e.I("CoulCadreD", o.TaCoulCadreD, 0);
    e.I("CoulCadreC", o.TaCoulCadreC, 0);
    e.I("CoulCadreTheme", o.TaCoulTheme, 0);
    e.I("CoulCadreInfo", o.TaCoulInfo, 0);
    e.S("Im_HG", o.TaImgCadreHG, QString());
    e.S("Im_H", o.TaImgCadreH, QString());
    e.S("Im_HD", o.TaImgCadreHD, QString());
    e.S("Im_D", o.TaImgCadreD, QString());
    e.S("Im_BD", o.TaImgCadreBD, QString());
    e.S("Im_B", o.TaImgCadreB, QString());
    e.S("Im_BG", o.TaImgCadreBG, QString());
    e.S("Im_G", o.TaImgCadreG, QString());
    e.S("Im_C", o.TaImgCadreC, QString());
    e.I("St_HG", o.TaStrImgHG, 0);
    e.I("St_H", o.TaStrImgH, 0);
    e.I("St_HD", o.TaStrImgHD, 0);
    e.I("St_D", o.TaStrImgD, 0);
    e.I("St_BD", o.TaStrImgBD, 0);
    e.I("St_B", o.TaStrImgB, 0);
    e.I("St_BG", o.TaStrImgBG, 0);
    e.I("St_G", o.TaStrImgG, 0);
    e.I("St_C", o.TaStrImgC, 0);
    // The defaults of this list differ from the member initialisers: TaHautH is 0 in a new object
    // and 60 once Charger has read a file without the key. Saving an object that was never loaded
    // therefore writes the initialisers, not these defaults.
    e.I("HautH", o.TaHautH, 60);
    e.I("HautB", o.TaHautB, 60);
    e.I("LargG", o.TaLargG, 40);
    e.I("LargD", o.TaLargD, 40);
    e.I("MargeClavier", o.TaMargeClavier, 20);
    e.B("Use_tactile", o.TaUseModeTactile, false);
    e.F("PoliceQuest", o.TaPoliceQuest);
    e.F("PoliceRep", o.TaPoliceRep);
    e.F("PoliceTableau", o.TaPoliceTableau);
    e.F("PoliceTheme", o.TaPoliceTheme);
    e.F("PoliceInfo", o.TaPoliceInfo);
    e.F("PoliceCoche", o.TaPoliceCoche);
    e.B("AfficheInfo", o.TaAfficheInfo, false);
    e.I("PositionInfo", o.TaPositionInfo, 0);
    e.I("HauteurInfo", o.TaHauteurInfo, 30);
    e.B("UseSDPageAuto", o.TaUseSDPageAuto, true);
    e.B("RetourArriere", o.TaRetourArriere, true);
    e.B("AvancerAuto", o.TaAvancerAuto, false);
    e.B("BtnRazPage", o.TaBtnRazPage, false);
    e.B("RetourDebut", o.TaRetourDebut, true);
    e.B("ForcerTailleEcran", o.TaForcerTailleEcran, false);
    e.I("LargeurEcran", o.TaLargeurEcran, 800);
    e.I("HauteurEcran", o.TaHauteurEcran, 600);
    // The low byte of the stored number.
    qint32 posTheme = qint32(o.TaPosTheme);
    e.I("PosTheme", posTheme, 0);
    // A stored 258 becomes 2, tpttAuDessusQuestion. A byte above 2 is kept as it is and matches no
    // enumerator, so code that switches on TaPosTheme can meet other values. When writing,
    // posTheme has not changed and this puts the same value back.
    o.TaPosTheme = TPosThemeTactile(quint8(posTheme));
    e.B("NumeroteQuestOrdre", o.TaNumeroteQuestOrdre, true);
    // The keys from here go to another section, until the next assignment.
    e.section = SRetourDebut;
    e.S("ImgConfirmRetourDebut", o.TaImgConfirmRetourDebut, QString());
    e.R("RectRetourDebutOui", o.TaRectRetourDebutOui, TRect{0, 0, 20, 20});
    e.R("RectRetourDebutNon", o.TaRectRetourDebutNon, TRect{20, 0, 40, 20});
    e.I("TempsAvantRetourDebut", o.TaTempsAvantRetourDebut, 0);
    e.I("TempsAvantRetourDebutDernier", o.TaTempsAvantRetourDebutDernier, 0);
    e.section = SLangue;
    e.I("QuestLangue", o.TaQuestLangue, 0);
    e.S("Langues", o.TaLangues, QString());
    // Back to the main section for two more keys; without this they would be looked up and written
    // under TACTILE_LANGUE.
    e.section = STactile;
    e.S("QuestsPourReinit", o.TaQuestsPourReinit, QString());
    e.B("ForceRechercheLocale", o.TaForceRechercheLocale, false);
    e.section = SLegende;
    e.S("ImgBtnLegende", o.TaImgBtnLegende, QString());
    e.S("ImgLegende", o.TaImgLegende, QString());
    e.R("RectFermerLegende", o.TaRectFermerLegende, TRect{0, 0, 20, 20});
    e.I("PosXBtnLegende", o.TaPosXBtnLegende, -1);
    e.I("PosYBtnLegende", o.TaPosYBtnLegende, -1);
}

} // namespace

QString TObjPCG::RectVersTexte(const TRect& r)
{
    // The order Left, Top, Right, Bottom is the one TexteVersRect reads back.
    return QStringLiteral("%1,%2,%3,%4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}

bool TObjPCG::TexteVersRect(const QString& texte, TRect& r)
{
    // Four single digits and three commas, as in "0,0,0,0", make seven characters, the shortest
    // text that can be valid.
    if (texte.size() < 7)
        return false;
    QString reste = texte;
    qint32 v[4] = {};
    for (int i = 0; i < 4; ++i) {
        QString partie;
        if (i < 3) {
            const qsizetype virgule = reste.indexOf(QLatin1Char(','));
            // When the commas run out, the rest becomes empty and the next part fails to convert:
            // "10,20,30" passes the length test but is refused at its fourth part.
            partie = virgule < 0 ? reste : reste.left(virgule);
            reste = virgule < 0 ? QString() : reste.mid(virgule + 1);
        } else {
            // No comma is looked for here, so a fifth number spoils the fourth: "0,0,20,20,5"
            // leaves "20,5", which is no integer.
            partie = reste;
        }
        bool ok = false;
        // Spaces around a number are accepted, as in "0, 0, 20, 20".
        v[i] = partie.trimmed().toInt(&ok, 10);
        if (!ok)
            return false;
    }
    // Assigned only once all four parts have converted, so a refusal leaves the caller's rectangle
    // alone.
    r = TRect{v[0], v[1], v[2], v[3]};
    return true;
}

void TObjPCG::Charger()
{
    // Comes before any assignment, so that an exception leaves the object as it was.
    VerifieLisible(FFichier);
    TIniFile ini(FFichier);
    ini.BeginUpdate(); // one read of the file for all the keys

    // Read outside the shared list, which is why Enregistrer does not write it back.
    Nom = ini.ReadString(QStringLiteral("DEFAUT"), QStringLiteral("nom"), QString());

    TLecteurPCG lecteur{ini, STactile};
    EchangeChamps(lecteur, *this);
    ini.EndUpdate();
}

void TObjPCG::Enregistrer()
{
    TIniFile ini(FFichier);
    ini.BeginUpdate(); // the file is replaced once, after the last key

    // The starting section is the one EchangeChamps sets again at its first line.
    TEcrivainPCG ecrivain{ini, STactile};
    EchangeChamps(ecrivain, *this);
    ini.EndUpdate();
}

void TObjPCG::SupprimeChemin()
{
    // Goes through pointers to the members, so each name is shortened in place. Picture names
    // outside this list, such as TAImgApercu, keep their folder.
    for (QString* nom :
         {&TaAccueilImage, &TaImgPrec, &TaImgSuiv, &TaImgValider, &TaImgAnnuler, &TaImgCoche, &TaImgDeCoche,
          &TaImgTexte, &TaImgTexteDown, &TaImgCadreHG, &TaImgCadreH, &TaImgCadreHD, &TaImgCadreD,
          &TaImgCadreBD, &TaImgCadreB, &TaImgCadreBG, &TaImgCadreG, &TaImgCadreC})
        *nom = ExtractFileName(*nom);
}
