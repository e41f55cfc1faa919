// Names the document's elements and options store, resolved against the
// document and its style folder and translated for a language; the files
// that go with the document and their copy beside it.
#include "base/fileoperations.h"
#include "base/pathfunctions.h"
#include "base/streamio.h"
#include "base/tunentier.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/classesdocument.h"
#include "survey/document/ifichierselement.h"
#include "survey/document/tdocumenttemplate.h"
#include "survey/document/tldvnode.h"
#include "survey/document/traduitnomfichier.h"
#include "survey/model/fichiersmodele.h"
#include "survey/model/tobjetdv.h"

#include <QFileInfo>

namespace {

bool EstNomParDefautDocument(const QString& nom)
{
    return nom.compare(QStringLiteral("DEFAULT"), Qt::CaseInsensitive) == 0;
}

void AjouteSiAbsentDocument(TStringList& liste, const QString& fichier)
{
    if (!fichier.isEmpty() && liste.IndexOf(fichier) < 0)
        liste.Add(fichier);
}

void AjouteSiExisteDocument(TStringList& liste, const QString& fichier)
{
    if (!fichier.isEmpty() && FileExists(fichier))
        AjouteSiAbsentDocument(liste, fichier);
}

} // namespace

// ---- name resolution ---------------------------------------------------------------------

QString TLDVNode::GetCheminFichierDocument(const QString& nom) const
{
    if (nom.isEmpty() || EstNomParDefautDocument(nom))
        return nom;
    QString resultat = nom;
    auto& traductions = const_cast<TLMsgLanguesGen&>(FFichiersPrTraductions);
    const TMsgLangue* reference = traductions.Reference();
    const TMsgLangue* active = traductions.Active();
    if (FTraduire && reference && active)
        resultat = TraduitNomFichier(
            QStringLiteral("%1;%2").arg(ExtractFilePath(Fichier()), GetPathStyle()), *reference, *active, nom);
    const QString beside = ResoutCheminFichier(resultat, Fichier());
    return FileExists(beside) ? beside : ResoutCheminFichier(resultat, GetPathStyle());
}

QString TLDVNode::GetCheminFichierLangue(const QString& nom, const QString& langueExt) const
{
    if (nom.isEmpty())
        return nom;
    auto& traductions = const_cast<TLMsgLanguesGen&>(FFichiersPrTraductions);
    const int i = traductions.IndexOfLangueExt(langueExt);
    QString resultat = ResoutCheminFichier(nom, Fichier());
    if (!FileExists(resultat))
        resultat = ResoutCheminFichier(nom, GetPathStyle());
    const TMsgLangue* reference = traductions.Reference();
    if (i >= 0 && reference)
        resultat = TraduitNomFichier(QStringLiteral("%1;%2").arg(ExtractFilePath(Fichier()), GetPathStyle()),
                                     *reference, *traductions.GetMsgLangue(i), resultat);
    return resultat;
}

QString TLDVNode::GetCheminFichierLangueActive(const QString& nom) const
{
    if (nom.isEmpty())
        return nom;
    QString resultat = nom;
    auto& traductions = const_cast<TLMsgLanguesGen&>(FFichiersPrTraductions);
    const TMsgLangue* reference = traductions.Reference();
    const TMsgLangue* active = traductions.Active();
    if (reference && active)
        if (const int i = reference->IndexOf(nom); i >= 0 && i < active->Count())
            resultat = active->Strings(i);
    const QString beside = ResoutCheminFichier(resultat, Fichier());
    return FileExists(beside) ? beside : ResoutCheminFichier(resultat, GetPathStyle());
}

QString TLDVNode::TraduitTexteDocument(const QString& texte) const
{
    auto& messages = const_cast<TLMsgLanguesJvs&>(FFichierMessages);
    const TMsgLangue* reference = messages.Reference();
    if (!reference)
        return texte;
    const int i = reference->IndexOf(texte);
    if (i < 0)
        return texte;
    if (!FTraduire)
        return reference->Strings(i);
    const TMsgLangue* active = messages.Active();
    return active && i < active->Count() ? active->Strings(i) : texte;
}

QString TLDVNode::GetFichierJavaExterieur()
{
    QString fichier = ExtractFilePath(GetFichierHTML()) + IdQuestionnaire() + QStringLiteral(".js");
    if (FTraduire)
        fichier = AjouteSuffixeNom(fichier, QLatin1Char('_') + FLangueActive);
    return fichier;
}

// ---- models -------------------------------------------------------------------------------

QString TLDVNode::GetPathMod() const
{
    if (FPathMod.isEmpty())
        return QString();
    const QString dossier = IncludeTrailingPathDelimiter(FPathMod);
    if (FCreateDefaultDirectory && !DirectoryExists(dossier))
        ForceDirectories(dossier);
    return dossier;
}

void TLDVNode::GetListModele(TStringList& TS) const
{
    ListeFichiersPRF(GetPathMod(), TS);
}

void TLDVNode::EffaceListModele(TStringList& TS) const
{
    VideListeFichiers(TS);
}

QString TLDVNode::GetFichierModele(int Index, const TStringList& TS) const
{
    if (Index < 0 || Index >= TS.Count())
        return QString();
    const auto* fichier = dynamic_cast<const TUnEntChaine*>(TS.Objects(Index));
    return fichier ? fichier->Chaine() : QString();
}

// ---- attached files --------------------------------------------------------------------------

void TLDVNode::AjouteSourcesPageExterne(const QString& Page, TStringList& Liste) const
{
    TStringList sources;
    ListeSourcesScript(Page, sources);
    const QString dossier = ExtractFilePath(Page);
    for (int i = 0; i < sources.Count(); ++i) {
        QString source = sources.Strings(i);
        if (ExtractFilePath(source).isEmpty())
            source = dossier + source;
        if (FileExists(source))
            AjouteSiAbsentDocument(Liste, ResolveExistingPath(source));
    }
}

void TLDVNode::AttachedFiles(TStringList& TSL, bool IsRecupInterne)
{
    TSL.Clear();
    const QString document = Fichier();
    if (GenJavaExterieur() && FAllFiles && !FIsCible)
        AjouteSiAbsentDocument(TSL, GetFichierJavaExterieur());
    for (const TStringList* liste : {&FFonctionsJavascriptExt, &FStyleCssExt})
        for (int i = 0; i < liste->Count(); ++i)
            AjouteSiExisteDocument(TSL, GetCheminFichierDocument(liste->Strings(i)));
    if (const QString constantes = ChangeFileExt(document, QStringLiteral(".CST")); FileExists(constantes))
        TSL.Add(constantes);
    FDocumentTemplate->AttachedFiles(TSL);

    int sousQuestionnaires = 0;
    for (int i = 0; i < Count(); ++i) {
        TObjetDV* element = GetObjetDV(i);
        if (!element)
            continue;
        element->SetAllFiles(FAllFiles);
        element->SetIsRecupFichierInterne(IsRecupInterne);
        TStringList noms;
        element->GetFichierAttached(noms);
        for (int k = 0; k < noms.Count(); ++k)
            AjouteSiExisteDocument(TSL, ResoutCheminFichier(noms.Strings(k), document));
        if (InheritsFrom(element, QStringLiteral("TDVSousQuestionnaireV2")))
            AjouteSiAbsentDocument(
                TSL, AjouteSuffixeNom(GetFichierP(), QStringLiteral("_%1").arg(++sousQuestionnaires)));
        if (const auto* image = dynamic_cast<const IFichierImageElement*>(element))
            AjouteSiExisteDocument(TSL, ResoutCheminFichier(image->FichierImageElement(), document));
        if (const auto* page = dynamic_cast<const IPageHTMLExterne*>(element)) {
            const QString externe = ResoutCheminFichier(page->PageHTMLExt(), document);
            if (!page->PageHTMLExt().isEmpty() && FileExists(externe))
                AjouteSourcesPageExterne(externe, TSL);
        }
    }
}

void TLDVNode::AllAttachedFiles(TStringList& TSL)
{
    AttachedFiles(TSL, false);
    if (ParamExploit() == TTypeExploitation::teCGI)
        for (int page = 1; page <= GetPageCount(); ++page)
            AjouteSiAbsentDocument(TSL, AjouteSuffixeNom(GetFichierHTML(), QStringLiteral("_%1").arg(page)));
    AjouteSiAbsentDocument(TSL, GetFichierP());
    AjouteSiExisteDocument(TSL, ChangeFileExt(GetFichierP(), QStringLiteral(".OPT")));
}

QString TLDVNode::CopieVersDossierDocument(const QString& Nom) const
{
    const QString source = ResolveExistingPath(Nom);
    if (source.isEmpty())
        return QString();
    const QString cible = IncludeTrailingPathDelimiter(ExtractFilePath(Fichier())) + ExtractFileName(source);
    // A file already beside the document is its own copy: copying it onto
    // itself would empty it.
    const QString existant = ResolveExistingPath(cible);
    if (!existant.isEmpty() && QFileInfo(existant).canonicalFilePath() == QFileInfo(source).canonicalFilePath())
        return existant;
    return CopieFichier(source, cible, 1) ? cible : QString();
}

void TLDVNode::CopieFichierAttache()
{
    FTmpJvsFile.Clear();
    FTmpCSSFile.Clear();

    TDocumentTemplate& modele = *FDocumentTemplate;
    const std::pair<QString (TDocumentTemplate::*)() const, void (TDocumentTemplate::*)(const QString&)> pieces[] = {
        {&TDocumentTemplate::CoinHautGauche, &TDocumentTemplate::SetCoinHautGauche},
        {&TDocumentTemplate::CoinHautDroite, &TDocumentTemplate::SetCoinHautDroite},
        {&TDocumentTemplate::CoinBasGauche, &TDocumentTemplate::SetCoinBasGauche},
        {&TDocumentTemplate::CoinBasDroite, &TDocumentTemplate::SetCoinBasDroite},
        {&TDocumentTemplate::CoteGauche, &TDocumentTemplate::SetCoteGauche},
        {&TDocumentTemplate::CoteDroit, &TDocumentTemplate::SetCoteDroit},
        {&TDocumentTemplate::Entete, &TDocumentTemplate::SetEntete},
        {&TDocumentTemplate::PiedDePage, &TDocumentTemplate::SetPiedDePage},
        {&TDocumentTemplate::ImageFond, &TDocumentTemplate::SetImageFond},
    };
    for (const auto& [lit, ecrit] : pieces) {
        const QString fichier = (modele.*lit)();
        if (fichier.isEmpty() || !FileExists(fichier))
            continue;
        if (const QString copie = CopieVersDossierDocument(fichier); !copie.isEmpty())
            (modele.*ecrit)(copie);
    }

    for (int i = 0; i < FFonctionsJavascriptExt.Count(); ++i)
        if (const QString script = GetCheminFichierDocument(FFonctionsJavascriptExt.Strings(i)); FileExists(script))
            CopieVersDossierDocument(script);
    const QString scripts = IncludeTrailingPathDelimiter(FPathJavascript);
    for (const char* nom : {"cal.gif", "loading.gif", "8x8Grille.gif", "flb.gif", "flbon.gif"})
        if (const QString fichier = scripts + QString::fromLatin1(nom); FileExists(fichier))
            CopieVersDossierDocument(fichier);
    for (int i = 0; i < FStyleCssExt.Count(); ++i)
        if (const QString feuille = GetCheminFichierDocument(FStyleCssExt.Strings(i)); FileExists(feuille))
            CopieVersDossierDocument(feuille);

    const QString dossier = ExtractFilePath(Fichier());
    for (int i = 0; i < Count(); ++i)
        if (TObjetDV* element = GetObjetDV(i))
            element->CopierFichierAttache(dossier);
}
