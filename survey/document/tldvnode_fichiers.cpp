// Names the document's elements and options store, resolved against the
// document and its style folder and translated for a language; the files
// that go with the document and their copy beside it.
#include "base/fileoperations.h"
#include "base/langues.h"
#include "base/pathfunctions.h"
#include "base/streamio.h"
#include "base/ttagparserhtml.h"
#include "base/tunentier.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/document/classesdocument.h"
#include "survey/document/ifichierselement.h"
#include "survey/document/tdocumenttemplate.h"
#include "survey/document/tdvinfomodelecss.h"
#include "survey/document/tlboutondvs.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/document/tparambarreprogression.h"
#include "survey/document/traduitnomfichier.h"
#include "survey/model/copiesressources.h"
#include "survey/model/fichiersmodele.h"
#include "survey/model/scriptsbalises.h"
#include "survey/model/tobjetdv.h"

#include <QFileInfo>

namespace {

// The keyword matches in any case, so "Default" counts too. GetCheminFichierDocument hands such a
// name back untouched instead of resolving it as a file.
bool EstNomParDefautDocument(const QString& nom)
{
    return nom.compare(QStringLiteral("DEFAULT"), Qt::CaseInsensitive) == 0;
}

// Keeps the list free of repeats but never looks at the disk, so callers can also list a file that
// may not have been generated yet, such as the .P file.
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

// Every existing file the page references but the page itself.
void FichiersReferencesDocument(const QString& page, TStringList& liste)
{
    TStringList fichiers;
    if (page.isEmpty() || !ListeFichiersModeleHTML(page, fichiers))
        return;
    // The resolved name of the page is compared without regard to case, so a page that refers to
    // itself does not come back in its own list.
    const QString elleMeme = ResolveExistingPath(page);
    for (int i = 0; i < fichiers.Count(); ++i)
        if (fichiers.Strings(i).compare(elleMeme, Qt::CaseInsensitive) != 0 &&
            FileExists(fichiers.Strings(i)))
            liste.Add(fichiers.Strings(i));
}

} // namespace

// ---- name resolution ---------------------------------------------------------------------

QString TLDVNode::GetCheminFichierDocument(const QString& nom) const
{
    // Both values mean that there is no file to look for; resolving them would turn them into
    // paths.
    if (nom.isEmpty() || EstNomParDefautDocument(nom))
        return nom;
    QString resultat = nom;
    // The cast lets this const method call Reference() and Active() on the member.
    auto& traductions = const_cast<TLMsgLanguesGen&>(FFichiersPrTraductions);
    const TMsgLangue* reference = traductions.Reference();
    const TMsgLangue* active = traductions.Active();
    // The name is translated before it is resolved, and only while FTraduire is on. SaveToFile
    // switches that flag off for the length of a save unless told to translate. The two folders to
    // search go in as one string joined by a semicolon, the document's first.
    if (FTraduire && reference && active)
        resultat = TraduitNomFichier(QStringLiteral("%1;%2").arg(ExtractFilePath(Fichier()), GetPathStyle()),
                                     *reference, *active, nom);
    // A file beside the document wins over one of the same name in the style folder. The style
    // folder's path is returned without a test, so the result may name a missing file and callers
    // must check it.
    const QString beside = ResoutCheminFichier(resultat, Fichier());
    return FileExists(beside) ? beside : ResoutCheminFichier(resultat, GetPathStyle());
}

// Works for a language the caller names, whatever FTraduire and the active language are. Unlike
// GetCheminFichierDocument it resolves first and translates the resolved path afterwards, and it
// gives "DEFAULT" no special treatment.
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
    // An unknown language has a negative index; the name is then returned resolved but
    // untranslated.
    if (i >= 0 && reference)
        resultat = TraduitNomFichier(QStringLiteral("%1;%2").arg(ExtractFilePath(Fichier()), GetPathStyle()),
                                     *reference, *traductions.GetMsgLangue(i), resultat);
    return resultat;
}

// Translates by position instead of calling TraduitNomFichier: the reference and active lists run
// in parallel, so the name found at index 2 of the reference is replaced by entry 2 of the active
// language. FTraduire is not consulted.
QString TLDVNode::GetCheminFichierLangueActive(const QString& nom) const
{
    if (nom.isEmpty())
        return nom;
    QString resultat = nom;
    auto& traductions = const_cast<TLMsgLanguesGen&>(FFichiersPrTraductions);
    const TMsgLangue* reference = traductions.Reference();
    const TMsgLangue* active = traductions.Active();
    // The active list may be shorter than the reference. With a match at index 5 and only 5 active
    // entries, 5 < 5 fails and the name stays as given.
    if (reference && active)
        if (const int i = reference->IndexOf(nom); i >= 0 && i < active->Count())
            resultat = active->Strings(i);
    const QString beside = ResoutCheminFichier(resultat, Fichier());
    return FileExists(beside) ? beside : ResoutCheminFichier(resultat, GetPathStyle());
}

// Looks the text up in the reference messages and uses its index in the active language. A text
// that is not a known message, or has no counterpart at that index, comes back unchanged, so any
// text may be passed.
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

// The script is named after the questionnaire's identifier, not after the document, but sits in
// the HTML file's folder. With identifier Q12 the name is Q12.js; when translating into ENG the
// suffix _ENG is added so that each language has its own script.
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
    // Reading the path can create the folder on disk when FCreateDefaultDirectory is set. The
    // outcome is not tested here, so the returned folder is not certain to exist.
    if (FCreateDefaultDirectory && !DirectoryExists(dossier))
        ForceDirectories(dossier);
    return dossier;
}

void TLDVNode::GetListModele(TStringList& TS) const
{
    ListeFichiersPRF(GetPathMod(), TS);
}

// Counterpart of GetListModele, meant for a list that it filled: the entries carry objects as well
// as strings.
void TLDVNode::EffaceListModele(TStringList& TS) const
{
    VideListeFichiers(TS);
}

// The file name comes from the object attached to the entry, not from the entry's string. An index
// outside 0 to Count() - 1, or an object of another type, gives an empty name.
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
        // A bare name is taken from the page's own folder: a.js used by /web/p.htm becomes
        // /web/a.js.
        if (ExtractFilePath(source).isEmpty())
            source = dossier + source;
        if (FileExists(source))
            AjouteSiAbsentDocument(Liste, ResolveExistingPath(source));
    }
}

// Rebuilds the list from nothing, so whatever the caller had in TSL is lost. It also passes
// FAllFiles on to the options and to each element, and IsRecupInterne to each element, and those
// settings remain after the call.
void TLDVNode::AttachedFiles(TStringList& TSL, bool IsRecupInterne)
{
    TSL.Clear();
    const QString document = Fichier();
    TOptionDoc& options = *FOptionDoc;
    options.AllFiles = FAllFiles;
    for (int i = 0; i < options.FileAttached.Count(); ++i) {
        const QString nom = GetCheminFichierDocument(options.FileAttached.Strings(i));
        if (FileExists(nom)) {
            // An attached entry may be a file or a folder; a folder is replaced by the files
            // listed in it.
            AjouteSiAbsentDocument(TSL, ResolveExistingPath(nom));
        } else if (DirectoryExists(nom)) {
            TStringList fichiers;
            ListeFichiersDossier(ResolveExistingPath(nom), fichiers);
            for (int k = 0; k < fichiers.Count(); ++k)
                AjouteSiAbsentDocument(TSL, fichiers.Strings(k));
        }
    }
    for (int i = 0; i < options.LstBouton().Count(); ++i)
        if (const TBoutonDVS* bouton = options.LstBouton().Items(i); bouton->GetVisible())
            AjouteSiExisteDocument(TSL, bouton->GetImage());
    // The sort plan is listed first, then the handler is given the same list so that it can add
    // the files the plan itself needs.
    if (const QString plan = options.PlanDeTri(); !plan.isEmpty() && FileExists(plan)) {
        AjouteSiAbsentDocument(TSL, plan);
        DoOnAttachedFilesPlanDeTri(plan, TSL);
    }
    AjouteSiExisteDocument(TSL, options.ImageDeFond());
    // Listed without checking that it exists, unlike most entries here, since the script is an
    // output of the document.
    if (GenJavaExterieur() && FAllFiles && !FIsCible)
        AjouteSiAbsentDocument(TSL, GetFichierJavaExterieur());
    for (const TStringList* liste : {&FFonctionsJavascriptExt, &FStyleCssExt})
        for (int i = 0; i < liste->Count(); ++i)
            AjouteSiExisteDocument(TSL, GetCheminFichierDocument(liste->Strings(i)));
    if (!options.ModeleCSS.isEmpty())
        AjouteSiExisteDocument(TSL, GetCheminFichierDocument(options.ModeleCSS));
    options.AttachedFiles(TSL, ExtractFilePath(document));
    if (const QString constantes = ChangeFileExt(document, QStringLiteral(".CST")); FileExists(constantes))
        TSL.Add(constantes);
    FDocumentTemplate->AttachedFiles(TSL);

    // Counts sub-questionnaires from 1 in document order. LitElements numbers the companion files
    // the same way when loading, so the second one is the .P name with suffix _2 in both places;
    // the two counts must stay in step.
    int sousQuestionnaires = 0;
    for (int i = 0; i < Count(); ++i) {
        TObjetDV* element = GetObjetDV(i);
        if (!element)
            continue;
        // Both flags are set before GetFichierAttached is called, so that the element can take
        // them into account in its answer.
        element->SetAllFiles(FAllFiles);
        element->SetIsRecupFichierInterne(IsRecupInterne);
        TStringList noms;
        element->GetFichierAttached(noms);
        for (int k = 0; k < noms.Count(); ++k)
            AjouteSiExisteDocument(TSL, ResoutCheminFichier(noms.Strings(k), document));
        if (InheritsFrom(element, QStringLiteral("TDVSousQuestionnaireV2")))
            AjouteSiAbsentDocument(
                TSL, AjouteSuffixeNom(GetFichierP(), QStringLiteral("_%1").arg(++sousQuestionnaires)));
        // These interface tests add to what the element has already reported; an element may offer
        // either, both or neither.
        if (const auto* image = dynamic_cast<const IFichierImageElement*>(element))
            AjouteSiExisteDocument(TSL, ResoutCheminFichier(image->FichierImageElement(), document));
        if (const auto* page = dynamic_cast<const IPageHTMLExterne*>(element)) {
            const QString externe = ResoutCheminFichier(page->PageHTMLExt(), document);
            if (!page->PageHTMLExt().isEmpty() && FileExists(externe))
                AjouteSourcesPageExterne(externe, TSL);
        }
    }
}

// AttachedFiles clears the list, so it has to run before the additions below.
void TLDVNode::AllAttachedFiles(TStringList& TSL)
{
    AttachedFiles(TSL, false);
    // In CGI use there is one HTML file per page, numbered from 1: three pages add the suffixes
    // _1, _2 and _3. They are listed whether or not they exist yet.
    if (ParamExploit() == TTypeExploitation::teCGI)
        for (int page = 1; page <= GetPageCount(); ++page)
            AjouteSiAbsentDocument(TSL, AjouteSuffixeNom(GetFichierHTML(), QStringLiteral("_%1").arg(page)));
    AjouteSiAbsentDocument(TSL, GetFichierP());
    AjouteSiExisteDocument(TSL, ChangeFileExt(GetFichierP(), QStringLiteral(".OPT")));
}

// Returns the path of the file beside the document, or an empty string when the source is missing
// or the copy fails. Callers rely on the empty result to keep their original path.
QString TLDVNode::CopieVersDossierDocument(const QString& Nom, TCopiesRessources& Copies) const
{
    const QString source = ResolveExistingPath(Nom);
    if (source.isEmpty())
        return QString();
    // Only the file's name is kept: /style/img/a.gif lands as a.gif directly in the document's
    // folder.
    const QString cible = IncludeTrailingPathDelimiter(ExtractFilePath(Fichier())) + ExtractFileName(source);
    // A file already beside the document is its own copy: copying it onto
    // itself would empty it.
    const QString existant = ResolveExistingPath(cible);
    // Canonical paths see through symbolic links and different spellings of one path, which a
    // plain comparison of the names would miss.
    if (!existant.isEmpty() &&
        QFileInfo(existant).canonicalFilePath() == QFileInfo(source).canonicalFilePath())
        return existant;
    return Copies.Copie(source, cible, true) ? cible : QString();
}

// EnregistreTemp runs this after the document file is committed, so a failed copy cannot cost the
// document itself. Failures gather in Copies, which the caller then reads to report them and keep
// the document modified.
void TLDVNode::CopieFichierAttache(TCopiesRessources& Copies)
{
    FTmpJvsFile.Clear();
    FTmpCSSFile.Clear();
    TOptionDoc& options = *FOptionDoc;
    // A missing file is skipped quietly and is not handed to Copies; only a copy that was really
    // attempted can be reported as failed.
    const auto copie = [this, &Copies](const QString& fichier) {
        return fichier.isEmpty() || !FileExists(fichier) ? QString()
                                                         : CopieVersDossierDocument(fichier, Copies);
    };
    // Copies what a page refers to, but not the page itself. With listes true, the page's script
    // and style sheet tags are also gathered into FTmpJvsFile and FTmpCSSFile, which were emptied
    // at the start and grow with each such page.
    const auto copieReferences = [this, &copie](const QString& page, bool listes) {
        TStringList fichiers;
        FichiersReferencesDocument(page, fichiers);
        for (int i = 0; i < fichiers.Count(); ++i)
            copie(fichiers.Strings(i));
        TTagParserHTML parser;
        if (listes && parser.LoadFromFile(ResolveExistingPath(page), true)) {
            GetScriptsBalises(parser, FTmpJvsFile);
            GetFeuillesStyleBalises(parser, FTmpCSSFile);
        }
    };

    if (options.UseBarreProgressionAuto) {
        TParamBarreProgression& barre = options.BarreProgressionAuto();
        // The setting moves to the copy only when there is one; otherwise it keeps the name it
        // had.
        if (const QString c = copie(GetCheminFichierDocument(barre.ModeleBarre)); !c.isEmpty())
            barre.ModeleBarre = c;
        if (const QString c = copie(GetCheminFichierDocument(barre.ModeleFond)); !c.isEmpty())
            barre.ModeleFond = c;
    }
    if (options.UseModeleBulleAideInformation)
        copieReferences(GetCheminFichierDocument(options.ModeleBulleAideInformation), true);
    for (int i = 0; i < options.LstBouton().Count(); ++i)
        if (const TBoutonDVS* bouton = options.LstBouton().Items(i); bouton->GetVisible())
            copie(bouton->GetImage());
    const QString modeleHTML = options.FichierModeleHTML();
    // The HTML model counts only when no frame file is set.
    if (!modeleHTML.isEmpty() && FileExists(modeleHTML) && options.FichierCadre().isEmpty()) {
        for (const TStringList* edites :
             {&options.LstFichEditDVS, &options.LstFichEditDVSAccueil, &options.LstFichEditDVSFin})
            for (int i = 0; i < edites->Count(); ++i)
                copie(edites->ValueFromIndex(i));
        copieReferences(modeleHTML, true);
        TDVInfoModeleCSS& css = options.ModeleCSSCustomized();
        // The customised style sheet's files are taken only when it was made for this very model.
        if (css.IsCustomized() && css.IsPourModele(modeleHTML))
            for (int i = 0; i < css.AttachedFiles().Count(); ++i)
                copie(css.AttachedFiles().Strings(i));
    }
    if (options.IsImageSymboleObligatoire())
        copie(options.ImageSymboleObligatoire);
    if (options.UseModeleCaseQuali)
        for (const QString& image :
             {options.ModeleCaseQualiUniqueChecked(), options.ModeleCaseQualiUniqueEmpty(),
              options.ModeleCaseQualiMultipleChecked(), options.ModeleCaseQualiMultipleEmpty(),
              options.ModeleCaseQualiMultipleDisabled(), options.ModeleCaseQualiUniqueDisabled()})
            copie(image);
    if (const QString c = copie(options.ImageDeFond()); !c.isEmpty())
        options.SetImageDeFond(c);

    TDocumentTemplate& modele = *FDocumentTemplate;
    // Each piece of the template is a getter paired with its setter, so one loop can read the
    // file, copy it and store the new path. A new piece needs only a line here.
    const std::pair<QString (TDocumentTemplate::*)() const, void (TDocumentTemplate::*)(const QString&)>
        pieces[] = {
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
        if (const QString copie = CopieVersDossierDocument(fichier, Copies); !copie.isEmpty())
            (modele.*ecrit)(copie);
    }

    for (int i = 0; i < FFonctionsJavascriptExt.Count(); ++i)
        copie(GetCheminFichierDocument(FFonctionsJavascriptExt.Strings(i)));
    const QString scripts = IncludeTrailingPathDelimiter(FPathJavascript);
    for (const char* nom : {"cal.gif", "loading.gif"})
        copie(scripts + QString::fromLatin1(nom));
    TStringList composants;
    // The upload files are collected only when the document uses uploads; the calendar files are
    // collected in every case.
    if (FIsUploadFile)
        options.GetFichiersUpload(composants);
    options.GetFichiersCalendrier(composants);
    for (int i = 0; i < composants.Count(); ++i)
        copie(composants.Strings(i));

    const QString clavier = ModeleClavierVirtuel();
    if (options.UseClavierVirtuel && FileExists(clavier)) {
        copieReferences(clavier, true);
        for (int l = 0; l < options.Langues().Count(); ++l) {
            const QString langue = GetExtLangue(options.Langues().Items(l)->Entier);
            // The base page stands for the reference language, so no suffixed page is sought for
            // it. With FRA as reference and FRA and ENG offered, only the _ENG variant is read
            // besides the base page.
            if (!langue.isEmpty() && langue.compare(FLangueReference, Qt::CaseInsensitive) != 0)
                copieReferences(AjouteSuffixeNom(clavier, QLatin1Char('_') + langue), true);
        }
    }
    for (const char* nom : {"8x8Grille.gif", "flb.gif", "flbon.gif"})
        copie(scripts + QString::fromLatin1(nom));
    copie(options.MrlfldCommonJs());
    // The false argument keeps this page's scripts and style sheets out of the two lists, although
    // its files are still copied.
    if (ModDravenhol() == TTypeModUtilisation::tmuEditionImpressionPapier)
        copieReferences(options.PageBreakHtm(), false);
    if (ModDravenhol() == TTypeModUtilisation::tmuApercuEnLigne) {
        copie(options.EditPreviewJs());
        copieReferences(options.EditPreviewHtm(), false);
    }
    const QString calendrier = options.Calendrier();
    // An empty calendar name ends the loop before its first pass.
    for (int l = 0; l < options.Langues().Count() && !calendrier.isEmpty(); ++l) {
        const QString langue = GetExtLangue(options.Langues().Items(l)->Entier);
        QString fichier = AjouteSuffixeNom(calendrier, QLatin1Char('_') + langue);
        // A language without its own calendar falls back on the common one, and the pop-up script
        // below follows whichever file was chosen.
        if (!FileExists(fichier))
            fichier = calendrier;
        copie(fichier);
        if (options.IsPopUpCalendar)
            copie(ChangeFileExt(fichier, QStringLiteral(".js")));
    }
    if (options.IsPopUpCalendar)
        for (const char* nom : {"next.gif", "next_year.gif", "pixel.gif", "prev.gif", "prev_year.gif"})
            copie(scripts + QString::fromLatin1(nom));
    for (int i = 0; i < FStyleCssExt.Count(); ++i)
        copie(GetCheminFichierDocument(FStyleCssExt.Strings(i)));
    if (!options.ModeleCSS.isEmpty())
        copie(GetCheminFichierDocument(options.ModeleCSS));

    // The elements come last and copy their own files into the same folder through the same
    // Copies, so their failures are reported together with those above.
    const QString dossier = ExtractFilePath(Fichier());
    for (int i = 0; i < Count(); ++i)
        if (TObjetDV* element = GetObjetDV(i))
            element->CopierFichierAttache(dossier, Copies);
}
