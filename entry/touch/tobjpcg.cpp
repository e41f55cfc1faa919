#include "entry/touch/tobjpcg.h"

#include "base/fontfunctions.h"
#include "platform/exception.h"
#include "platform/tinifile.h"
#include "platform/winpath.h"

#include <QFile>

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
    if (chemin.isEmpty())
        return;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Impossible d'ouvrir le fichier %1").arg(fichier));
}

struct TLecteurPCG
{
    const TIniFile& ini;
    QString section;

    QString S(const char* cle, const QString& defaut) const
    {
        return ini.ReadString(section, QString::fromLatin1(cle), defaut);
    }
    qint32 I(const char* cle, qint32 defaut) const
    {
        return ini.ReadInteger(section, QString::fromLatin1(cle), defaut);
    }
    bool B(const char* cle, bool defaut) const
    {
        return ini.ReadBool(section, QString::fromLatin1(cle), defaut);
    }
    void F(const char* cle, TFont& police) const { TexteVersPolice(police, S(cle, QString())); }
    TRect R(const char* cle, const TRect& defaut) const
    {
        TRect r = defaut;
        if (!TObjPCG::TexteVersRect(S(cle, QString()), r))
            r = defaut;
        return r;
    }
};

struct TEcrivainPCG
{
    TIniFile& ini;
    QString section;

    void S(const char* cle, const QString& v) { ini.WriteString(section, QString::fromLatin1(cle), v); }
    void I(const char* cle, qint32 v) { ini.WriteInteger(section, QString::fromLatin1(cle), v); }
    void B(const char* cle, bool v) { ini.WriteBool(section, QString::fromLatin1(cle), v); }
    void F(const char* cle, const TFont& police) { S(cle, PoliceVersTexte(police)); }
    void R(const char* cle, const TRect& r) { S(cle, TObjPCG::RectVersTexte(r)); }
};

} // namespace

QString TObjPCG::RectVersTexte(const TRect& r)
{
    return QStringLiteral("%1,%2,%3,%4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}

bool TObjPCG::TexteVersRect(const QString& texte, TRect& r)
{
    if (texte.size() < 7)
        return false;
    QString reste = texte;
    qint32 v[4] = {};
    for (int i = 0; i < 4; ++i) {
        QString partie;
        if (i < 3) {
            const qsizetype virgule = reste.indexOf(QLatin1Char(','));
            partie = virgule < 0 ? reste : reste.left(virgule);
            reste = virgule < 0 ? QString() : reste.mid(virgule + 1);
        } else {
            partie = reste;
        }
        bool ok = false;
        v[i] = partie.trimmed().toInt(&ok, 10);
        if (!ok)
            return false;
    }
    r = TRect{v[0], v[1], v[2], v[3]};
    return true;
}

void TObjPCG::Charger()
{
    VerifieLisible(FFichier);
    TIniFile ini(FFichier);
    ini.BeginUpdate(); // one read of the file for all the keys

    Nom = ini.ReadString(QStringLiteral("DEFAUT"), QStringLiteral("nom"), QString());

    TLecteurPCG t{ini, STactile};
    TaUtilisable = t.B("utilisable", false);
    TAImgApercu = t.S("ImgApercu", QString());
    TaCentrerQuestions = t.B("CentrerQuestions", false);
    TaAccueilImage = t.S("ACCUEILImage", QStringLiteral("AccueilEcranTactilev1.jpg"));
    TaAccueilImageDispo = t.I("ACCUEILImageDispo", 2);
    TaAccueilColor = t.I("ACCUEILColor", 0);
    Tadispo_boutons = t.I("Dispo_Boutons", 0);
    TaImgPrec = t.S("Im_Bouton_prec", QStringLiteral("arriere.gif"));
    TaImgSuiv = t.S("Im_Bouton_Suiv", QStringLiteral("avant.gif"));
    TaImgValider = t.S("Im_Bouton_Valider", QStringLiteral("valide.gif"));
    TaImgAnnuler = t.S("Im_Bouton_Annuler", QStringLiteral("annule.gif"));
    TaImgRetourDebut = t.S("Im_Bouton_Debut", QString());
    TaPosXBtnSuiv = t.I("PosXBtnSuiv", -1);
    TaPosYBtnSuiv = t.I("PosYBtnSuiv", -1);
    TaPosXBtnPrec = t.I("PosXBtnPrec", -1);
    TaPosYBtnPrec = t.I("PosYBtnPrec", -1);
    TaPosXBtnDebut = t.I("PosXBtnDebut", -1);
    TaPosYBtnDebut = t.I("PosYBtnDebut", -1);
    TaImgCoche = t.S("Im_Bouton_Coche", QStringLiteral("Coche.gif"));
    TaImgDeCoche = t.S("Im_Bouton_DeCoche", QStringLiteral("NonCoche.gif"));
    TaImgTexte = t.S("Im_Bouton_texte", QStringLiteral("NonCoche.gif"));
    TaImgTexteDown = t.S("Im_Bouton_texteDown", TaImgTexte);
    TaCoulCocheText = t.I("CoulCocheText", 255);
    TaCoulCocheTextDown = t.I("CoulCocheTextDown", 240);
    TaMargeH = t.I("margeH", 30);
    TaMargeB = t.I("margeB", 30);
    TaMargeG = t.I("margeG", 30);
    TaMargeD = t.I("margeD", 30);
    TaApresTitre = t.I("InterQ", 20);
    TaApresTitreQuali = t.I("ApresTitreQuali", TaApresTitre);
    TaApresTitreQuanti = t.I("ApresTitreQuanti", TaApresTitre);
    TaApresTitreTexte = t.I("ApresTitreTexte", TaApresTitre);
    TaApresTitreDate = t.I("ApresTitreDate", TaApresTitre);
    TaApresTitreHeure = t.I("ApresTitreHeure", TaApresTitre);
    TaInterRepTab = t.I("InterRepTablApresTitreHeure", 10);
    TaApresRep = t.I("ApresRep", 7);
    TaPourCentTab = t.I("PourCentTab", 50);
    TaPosHoriTab = t.I("PosHoriTab", 2);
    TaInterRepY = t.I("InterRepY", 10);
    TaInterRepYQuali = t.I("InterRepYQuali", TaInterRepY);
    TaInterRepXTexte = t.I("InterRepXTexte", 0);
    TaInterRepYTexte = t.I("InterRepYTexte", 0);
    TaNbColNum = t.I("NbColNum", 5);
    TaNbColTexte = t.I("NbColTexte", 10);
    TaDecLettreX = t.I("DecLettreX", 0);
    TaDecLettreY = t.I("DecLettreY", 0);
    TaTypeClavier = t.I("TypeClavier", 0);
    TaPositionClavier = t.I("PositionClavier", 0);
    TaCadreClavier = t.B("UseCadreClavier", false);
    TaCoulCadreClavier = t.I("CoulCadreClavier", 0);
    TaWidthCadreClavier = t.I("WidthCadreClavier", 0);
    TaCoulCadreH = t.I("CoulCadreH", 10518608);
    TaCoulCadreB = t.I("CoulCadreB", 10518608);
    TaCoulCadreG = t.I("CoulCadreG", 0);
    TaCoulCadreD = t.I("CoulCadreD", 0);
    TaCoulCadreC = t.I("CoulCadreC", 0);
    TaCoulTheme = t.I("CoulCadreTheme", 0);
    TaCoulInfo = t.I("CoulCadreInfo", 0);
    TaImgCadreHG = t.S("Im_HG", QString());
    TaImgCadreH = t.S("Im_H", QString());
    TaImgCadreHD = t.S("Im_HD", QString());
    TaImgCadreD = t.S("Im_D", QString());
    TaImgCadreBD = t.S("Im_BD", QString());
    TaImgCadreB = t.S("Im_B", QString());
    TaImgCadreBG = t.S("Im_BG", QString());
    TaImgCadreG = t.S("Im_G", QString());
    TaImgCadreC = t.S("Im_C", QString());
    TaStrImgHG = t.I("St_HG", 0);
    TaStrImgH = t.I("St_H", 0);
    TaStrImgHD = t.I("St_HD", 0);
    TaStrImgD = t.I("St_D", 0);
    TaStrImgBD = t.I("St_BD", 0);
    TaStrImgB = t.I("St_B", 0);
    TaStrImgBG = t.I("St_BG", 0);
    TaStrImgG = t.I("St_G", 0);
    TaStrImgC = t.I("St_C", 0);
    TaHautH = t.I("HautH", 60);
    TaHautB = t.I("HautB", 60);
    TaLargG = t.I("LargG", 40);
    TaLargD = t.I("LargD", 40);
    TaMargeClavier = t.I("MargeClavier", 20);
    TaUseModeTactile = t.B("Use_tactile", false);
    t.F("PoliceQuest", TaPoliceQuest);
    t.F("PoliceRep", TaPoliceRep);
    t.F("PoliceTableau", TaPoliceTableau);
    t.F("PoliceTheme", TaPoliceTheme);
    t.F("PoliceInfo", TaPoliceInfo);
    t.F("PoliceCoche", TaPoliceCoche);
    TaAfficheInfo = t.B("AfficheInfo", false);
    TaPositionInfo = t.I("PositionInfo", 0);
    TaHauteurInfo = t.I("HauteurInfo", 30);
    TaUseSDPageAuto = t.B("UseSDPageAuto", true);
    TaRetourArriere = t.B("RetourArriere", true);
    TaAvancerAuto = t.B("AvancerAuto", false);
    TaBtnRazPage = t.B("BtnRazPage", false);
    TaRetourDebut = t.B("RetourDebut", true);
    TaForcerTailleEcran = t.B("ForcerTailleEcran", false);
    TaLargeurEcran = t.I("LargeurEcran", 800);
    TaHauteurEcran = t.I("HauteurEcran", 600);
    TaPosTheme = TPosThemeTactile(quint8(t.I("PosTheme", 0)));
    TaNumeroteQuestOrdre = t.B("NumeroteQuestOrdre", true);

    TLecteurPCG r{ini, SRetourDebut};
    TaImgConfirmRetourDebut = r.S("ImgConfirmRetourDebut", QString());
    TaRectRetourDebutOui = r.R("RectRetourDebutOui", TRect{0, 0, 20, 20});
    TaRectRetourDebutNon = r.R("RectRetourDebutNon", TRect{20, 0, 40, 20});
    TaTempsAvantRetourDebut = r.I("TempsAvantRetourDebut", 0);
    TaTempsAvantRetourDebutDernier = r.I("TempsAvantRetourDebutDernier", 0);

    TLecteurPCG l{ini, SLangue};
    TaQuestLangue = l.I("QuestLangue", 0);
    TaLangues = l.S("Langues", QString());
    TaQuestsPourReinit = t.S("QuestsPourReinit", QString());
    TaForceRechercheLocale = t.B("ForceRechercheLocale", false);

    TLecteurPCG g{ini, SLegende};
    TaImgBtnLegende = g.S("ImgBtnLegende", QString());
    TaImgLegende = g.S("ImgLegende", QString());
    TaRectFermerLegende = g.R("RectFermerLegende", TRect{0, 0, 20, 20});
    TaPosXBtnLegende = g.I("PosXBtnLegende", -1);
    TaPosYBtnLegende = g.I("PosYBtnLegende", -1);
    ini.EndUpdate();
}

void TObjPCG::Enregistrer()
{
    TIniFile ini(FFichier);
    ini.BeginUpdate(); // the file is replaced once, after the last key

    TEcrivainPCG t{ini, STactile};
    t.B("utilisable", TaUtilisable);
    t.S("ImgApercu", TAImgApercu);
    t.B("CentrerQuestions", TaCentrerQuestions);
    t.S("ACCUEILImage", TaAccueilImage);
    t.I("ACCUEILImageDispo", TaAccueilImageDispo);
    t.I("ACCUEILColor", TaAccueilColor);
    t.I("Dispo_Boutons", Tadispo_boutons);
    t.S("Im_Bouton_prec", TaImgPrec);
    t.S("Im_Bouton_Suiv", TaImgSuiv);
    t.S("Im_Bouton_Valider", TaImgValider);
    t.S("Im_Bouton_Annuler", TaImgAnnuler);
    t.S("Im_Bouton_Debut", TaImgRetourDebut);
    t.I("PosXBtnSuiv", TaPosXBtnSuiv);
    t.I("PosYBtnSuiv", TaPosYBtnSuiv);
    t.I("PosXBtnPrec", TaPosXBtnPrec);
    t.I("PosYBtnPrec", TaPosYBtnPrec);
    t.I("PosXBtnDebut", TaPosXBtnDebut);
    t.I("PosYBtnDebut", TaPosYBtnDebut);
    t.S("Im_Bouton_Coche", TaImgCoche);
    t.S("Im_Bouton_DeCoche", TaImgDeCoche);
    t.S("Im_Bouton_texte", TaImgTexte);
    t.S("Im_Bouton_textedown", TaImgTexteDown);
    t.I("CoulCocheText", TaCoulCocheText);
    t.I("CoulCocheTextDown", TaCoulCocheTextDown);
    t.I("margeH", TaMargeH);
    t.I("margeB", TaMargeB);
    t.I("margeG", TaMargeG);
    t.I("margeD", TaMargeD);
    t.I("InterQ", TaApresTitre);
    t.I("ApresTitreQuali", TaApresTitreQuali);
    t.I("ApresTitreQuanti", TaApresTitreQuanti);
    t.I("ApresTitreTexte", TaApresTitreTexte);
    t.I("ApresTitreDate", TaApresTitreDate);
    t.I("ApresTitreHeure", TaApresTitreHeure);
    t.I("InterRepTablApresTitreHeure", TaInterRepTab);
    t.I("ApresRep", TaApresRep);
    t.I("PourCentTab", TaPourCentTab);
    t.I("InterRepY", TaInterRepY);
    t.I("InterRepYQuali", TaInterRepYQuali);
    t.I("PosHoriTab", TaPosHoriTab);
    t.I("InterRepXTexte", TaInterRepXTexte);
    t.I("InterRepYTexte", TaInterRepYTexte);
    t.I("NbColNum", TaNbColNum);
    t.I("NbColTexte", TaNbColTexte);
    t.I("DecLettreX", TaDecLettreX);
    t.I("DecLettreY", TaDecLettreY);
    t.I("TypeClavier", TaTypeClavier);
    t.I("PositionClavier", TaPositionClavier);
    t.B("UseCadreClavier", TaCadreClavier);
    t.I("CoulCadreClavier", TaCoulCadreClavier);
    t.I("WidthCadreClavier", TaWidthCadreClavier);
    t.I("CoulCadreH", TaCoulCadreH);
    t.I("CoulCadreB", TaCoulCadreB);
    t.I("CoulCadreG", TaCoulCadreG);
    t.I("CoulCadreD", TaCoulCadreD);
    t.I("CoulCadreC", TaCoulCadreC);
    t.I("CoulCadreTheme", TaCoulTheme);
    t.I("CoulCadreInfo", TaCoulInfo);
    t.S("Im_HG", TaImgCadreHG);
    t.S("Im_H", TaImgCadreH);
    t.S("Im_HD", TaImgCadreHD);
    t.S("Im_D", TaImgCadreD);
    t.S("Im_BD", TaImgCadreBD);
    t.S("Im_B", TaImgCadreB);
    t.S("Im_BG", TaImgCadreBG);
    t.S("Im_G", TaImgCadreG);
    t.S("Im_C", TaImgCadreC);
    t.I("St_HG", TaStrImgHG);
    t.I("St_H", TaStrImgH);
    t.I("St_HD", TaStrImgHD);
    t.I("St_D", TaStrImgD);
    t.I("St_BD", TaStrImgBD);
    t.I("St_B", TaStrImgB);
    t.I("St_BG", TaStrImgBG);
    t.I("St_G", TaStrImgG);
    t.I("St_C", TaStrImgC);
    t.I("HautH", TaHautH);
    t.I("HautB", TaHautB);
    t.I("LargG", TaLargG);
    t.I("LargD", TaLargD);
    t.I("MargeClavier", TaMargeClavier);
    t.B("Use_tactile", TaUseModeTactile);
    t.F("PoliceQuest", TaPoliceQuest);
    t.F("PoliceRep", TaPoliceRep);
    t.F("PoliceTableau", TaPoliceTableau);
    t.F("PoliceTheme", TaPoliceTheme);
    t.F("PoliceInfo", TaPoliceInfo);
    t.F("PoliceCoche", TaPoliceCoche);
    t.B("AfficheInfo", TaAfficheInfo);
    t.I("PositionInfo", TaPositionInfo);
    t.I("HauteurInfo", TaHauteurInfo);
    t.B("UseSDPageAuto", TaUseSDPageAuto);
    t.B("RetourArriere", TaRetourArriere);
    t.B("AvancerAuto", TaAvancerAuto);
    t.B("BtnRazPage", TaBtnRazPage);
    t.B("RetourDebut", TaRetourDebut);
    t.B("ForcerTailleEcran", TaForcerTailleEcran);
    t.I("LargeurEcran", TaLargeurEcran);
    t.I("HauteurEcran", TaHauteurEcran);
    t.I("PosTheme", qint32(TaPosTheme));
    t.B("NumeroteQuestOrdre", TaNumeroteQuestOrdre);

    TEcrivainPCG r{ini, SRetourDebut};
    r.S("ImgConfirmRetourDebut", TaImgConfirmRetourDebut);
    r.R("RectRetourDebutOui", TaRectRetourDebutOui);
    r.R("RectRetourDebutNon", TaRectRetourDebutNon);
    r.I("TempsAvantRetourDebut", TaTempsAvantRetourDebut);
    r.I("TempsAvantRetourDebutDernier", TaTempsAvantRetourDebutDernier);

    TEcrivainPCG l{ini, SLangue};
    l.I("QuestLangue", TaQuestLangue);
    l.S("Langues", TaLangues);
    t.S("QuestsPourReinit", TaQuestsPourReinit);
    t.B("ForceRechercheLocale", TaForceRechercheLocale);

    TEcrivainPCG g{ini, SLegende};
    g.S("ImgBtnLegende", TaImgBtnLegende);
    g.S("ImgLegende", TaImgLegende);
    g.R("RectFermerLegende", TaRectFermerLegende);
    g.I("PosXBtnLegende", TaPosXBtnLegende);
    g.I("PosYBtnLegende", TaPosYBtnLegende);
    ini.EndUpdate();
}

void TObjPCG::SupprimeChemin()
{
    for (QString* nom :
         {&TaAccueilImage, &TaImgPrec, &TaImgSuiv, &TaImgValider, &TaImgAnnuler, &TaImgCoche, &TaImgDeCoche,
          &TaImgTexte, &TaImgTexteDown, &TaImgCadreHG, &TaImgCadreH, &TaImgCadreHD, &TaImgCadreD,
          &TaImgCadreBD, &TaImgCadreB, &TaImgCadreBG, &TaImgCadreG, &TaImgCadreC})
        *nom = ExtractFileName(*nom);
}
