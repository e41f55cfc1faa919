/*
 * Keeps a weekly planner's outage interval and writes it to the answer page. The four questions
 * that bound the interval are pointers while the program runs and absolute indexes in the stream:
 * saving derives the indexes from the pointers, loading reads the indexes back, and Actualise has
 * to reconnect them before the interval is written or saved again. The page output and the copying
 * of attached files are done by two free functions that receive the model and the references as
 * arguments, so they do not need the record itself.
 */
#include "survey/questions/tdvrangedateplannerex.h"
#include "survey/model/copiesressources.h"

#include "base/fileoperations.h"
#include "base/format.h"
#include "base/streamio.h"
#include "base/ttagparserhtml.h"
#include "platform/tencoding.h"
#include "platform/tstringlist.h"
#include "platform/winpath.h"
#include "survey/elements/elementsstream.h"
#include "survey/model/ecrituregeneration.h"
#include "survey/model/fichiersmodele.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/scriptsbalises.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tobjetdv.h"
#include "survey/questions/formequestion.h"
#include "survey/questions/tdvweeklyplanner.h"
#include "survey/scripts/stylespage.h"

// ---- references ------------------------------------------------------------------------------

void TReferencesPanne::Vide()
{
    // Pointers and indexes are dropped together. An index left behind could be resolved again to a
    // question the interval no longer uses.
    HoraireFinDateObj = HoraireDebDateObj = HoraireFinHeureObj = HoraireDebHeureObj = nullptr;
    HoraireDebDateIdx = HoraireFinDateIdx = HoraireDebHeureIdx = HoraireFinHeureIdx = -1;
}

void TReferencesPanne::CopieReferences(const TReferencesPanne& Source)
{
    // The target's indexes keep their old values here and are brought in line when the index
    // accessors are next called, as SaveStream does. The source must already be resolved: one that
    // has only been loaded still has null pointers to give.
    HoraireFinDateObj = Source.HoraireFinDateObj;
    HoraireDebDateObj = Source.HoraireDebDateObj;
    HoraireFinHeureObj = Source.HoraireFinHeureObj;
    HoraireDebHeureObj = Source.HoraireDebHeureObj;
}

std::array<std::pair<TObjetDV**, qint32*>, 4> TReferencesPanne::Paires()
{
    // The pairs point at this object's own members, so they hold only as long as it lives.
    // LoadStream walks them in this order, which must stay the order of the four writes in
    // SaveStream; swapping two here would cross the questions of stored records.
    return {{{&HoraireDebDateObj, &HoraireDebDateIdx},
             {&HoraireFinDateObj, &HoraireFinDateIdx},
             {&HoraireDebHeureObj, &HoraireDebHeureIdx},
             {&HoraireFinHeureObj, &HoraireFinHeureIdx}}};
}

void TReferencesPanne::Actualise(const TInfoObjetDV& IODV)
{
    for (const auto& [ref, idx] : Paires())
        MajReferenceStockee(*ref, *idx, IODV);
}

// ---- the record ---------------------------------------------------------------------------------

void TDVRangeDatePlannerEx::Init()
{
    // The planner is left alone: it is set by the constructor and stays the same when the record
    // is reset.
    TObjectWithStream::Init();
    FModeleHTML.clear();
    Vide();
}

void TDVRangeDatePlannerEx::SaveStream(TStream& block)
{
    // The path is written as it was set, not in the resolved form ModeleHTML returns.
    StreamWriteUnicodeStr(block, FModeleHTML.trimmed());
    // The accessors are used instead of the fields so that each index follows its question's
    // present place in the document. The references must be resolved by now, since an index
    // without a reference is written as -1.
    StreamWriteInt32(block, DebDateIdx());
    StreamWriteInt32(block, FinDateIdx());
    StreamWriteInt32(block, DebHeureIdx());
    StreamWriteInt32(block, FinHeureIdx());
}

void TDVRangeDatePlannerEx::LoadStream(TStream& block)
{
    TLecteurChampsQuestion l(block);
    l.Unicode(FModeleHTML);
    // Only the indexes are filled. The pointers stay as they were until Actualise runs for the
    // load.
    for (const auto& paire : Paires())
        l.Int32(*paire.second);
}

void TDVRangeDatePlannerEx::Assign(const TDVRangeDatePlannerEx& Source)
{
    // Hands over the resolved path, because the raw one is read relative to the source planner's
    // document, which need not be the document of this planner.
    AssignDe(Source.ModeleHTML(), Source);
}

void TDVRangeDatePlannerEx::AssignDe(const QString& Modele, const TReferencesPanne& Source)
{
    FModeleHTML = Modele;
    CopieReferences(Source);
}

void TDVRangeDatePlannerEx::Actualise(const TInfoObjetDV& IODV)
{
    // Stored indexes mean something only in the planner's own document.
    if (IODV.TypeModifOriginal() == TTMajQuestionnaire::ttmLoad &&
        (!FWeeklyPlanner || !FWeeklyPlanner->DocumentDV()))
        return;
    // The qualified name reaches the base method that this one hides; without it the call would
    // recurse endlessly. Changes other than a load get here even when the planner has no document,
    // as they work on pointers already resolved.
    TReferencesPanne::Actualise(IODV);
}

QString TDVRangeDatePlannerEx::ModeleHTML() const
{
    // Resolved again at each call, so the result follows the planner's document while the stored
    // path stays untouched.
    return GetCheminFichierDocument(FWeeklyPlanner ? FWeeklyPlanner->DocumentDV() : nullptr, FModeleHTML);
}

qint32 TDVRangeDatePlannerEx::DebDateIdx()
{
    // Refreshes the stored index and returns it, which is why the accessor is not const. If the
    // question has moved from index 12 to 15, the call gives 15. The three accessors below work
    // alike.
    return IndexReference(HoraireDebDateObj, HoraireDebDateIdx);
}

qint32 TDVRangeDatePlannerEx::FinDateIdx()
{
    return IndexReference(HoraireFinDateObj, HoraireFinDateIdx);
}

qint32 TDVRangeDatePlannerEx::DebHeureIdx()
{
    return IndexReference(HoraireDebHeureObj, HoraireDebHeureIdx);
}

qint32 TDVRangeDatePlannerEx::FinHeureIdx()
{
    return IndexReference(HoraireFinHeureObj, HoraireFinHeureIdx);
}

void TDVRangeDatePlannerEx::GetFichierAttached(bool AllFiles, bool IsRecupFichierInterne,
                                               TStringList& TSL) const
{
    AjouteFichiersModeleQuestion(ModeleHTML(), FWeeklyPlanner ? FWeeklyPlanner->DocumentDV() : nullptr,
                                 AllFiles, IsRecupFichierInterne, TSL);
}

void TDVRangeDatePlannerEx::CopierFichierAttache(bool AllFiles, bool IsRecupFichierInterne,
                                                 const QString& Path, TCopiesRessources& Copies) const
{
    TStringList liste;
    // The list may contain the model itself; the shared copy function leaves it out by comparing
    // against the same resolved path.
    GetFichierAttached(AllFiles, IsRecupFichierInterne, liste);
    CopieFichiersIntervallePanne(ModeleHTML(), liste, Path, Copies);
}

void TDVRangeDatePlannerEx::GetRepresentSaisieHTML(TDVPageHTML* Page)
{
    const bool utilise = FWeeklyPlanner && FWeeklyPlanner->UseRangeDatePlanner();
    // The flag goes by address because null means that no UsePanne line is written. Without a page
    // there is no body list either, and the call then only copies the model's pictures beside the
    // document.
    EcritIntervallePanne(ModeleHTML(), *this, FWeeklyPlanner,
                         FWeeklyPlanner ? FWeeklyPlanner->DocumentDV() : nullptr, Page, &utilise,
                         Page ? &Page->CorpsHTML : nullptr);
}

// ---- shared by the record and the older element ------------------------------------------------

void EcritIntervallePanne(const QString& Modele, const TReferencesPanne& Refs, TDVWeeklyPlanner* Planner,
                          const IDocumentDV* Document, TDVPageHTML* Page, const bool* UsePanne,
                          TStringList* Corps)
{
    TTagParserHTML parser;
    const QString fichier = ResolveExistingPath(Modele);
    parser.LoadFromFile(fichier, true);
    // Done before the test for an empty model, so the page gets its start lines even when the
    // model yields no tags.
    if (Page) {
        Page->UseListeInit_Perso = true;
        Page->UseRangeDatePlanner = true;
        TStringList& init = Page->ListeInit_Perso;
        // One line per day the planner knows, days 1 to 7. With questions 10 to 13 on day 1 it
        // reads
        // Add_ObjOuverture(1,LaForm.Q10.value,LaForm.Q11.value,LaForm.Q12.value,LaForm.Q13.value).
        if (Planner)
            for (quint16 jour = 1; jour <= 7; ++jour)
                if (const TDVDayProperty* j = Planner->Jour(jour))
                    init.Add(Format(QStringLiteral("Add_ObjOuverture(%d,LaForm.Q%d.value,LaForm.Q%d.value,"
                                                   "LaForm.Q%d.value,LaForm.Q%d.value)"),
                                    {jour, j->NoQuestHeureOuvertureMatin, j->NoQuestFermetureMatin,
                                     j->NoQuestOuvertureMidi, j->NoQuestFermetureMidi}));
        // Ties each script variable to the form field of its question: a start date asked in
        // question 12 gives "InputDateDebPanne = LaForm.Q12". A missing reference gives no line.
        const std::pair<const char*, TObjetDV*> variables[] = {
            {"InputDateDebPanne", Refs.HoraireDebDateObj},
            {"InputHeureDebPanne", Refs.HoraireDebHeureObj},
            {"InputDateFinPanne", Refs.HoraireFinDateObj},
            {"InputHeureFinPanne", Refs.HoraireFinHeureObj}};
        for (const auto& [variable, ref] : variables)
            if (ref)
                init.Add(
                    QStringLiteral("%1 = LaForm.Q%2").arg(QLatin1String(variable)).arg(ref->NoVulQuestion()));
        if (UsePanne)
            init.Add(*UsePanne ? QStringLiteral("UsePanne=true") : QStringLiteral("UsePanne=false"));
        // Comes last, after the opening hours, the inputs and the flag it has to find in place.
        init.Add(QStringLiteral("generePlanning();"));
        // Only tags between the body marks are copied further down, so styles and scripts in the
        // model's head would be lost if they were not taken over here.
        FusionneBalisesStyle(parser, Page->StyleCSSInt());
        GetScriptsBalises(parser, Page->FichierJvsInt);
    }
    if (parser.Count() == 0)
        return;
    // The model is read a second time with the encoding flag set. This comes before the resource
    // step, which must work on the tags as finally read.
    if (!parser.IsUTF8()) {
        parser.IsUTF8Encode = true;
        parser.Relit();
    }
    // The model's pictures go beside the document, which the page refers to
    // by bare names.
    TStringList ressources;
    LocaliseRessourcesHTML(parser, fichier, &ressources, ExtractFilePath(fichier));
    // A document without a file name has no folder to copy into, so the pictures stay where they
    // are.
    if (Document && !Document->Fichier().isEmpty()) {
        const QString dossier = AjouteAntiSlash(ExtractFilePath(Document->Fichier()));
        for (int i = 0; i < ressources.Count(); ++i)
            if (FileExists(ressources[i]))
                CopieFichierGenere(ressources[i], dossier + ExtractFileName(ressources[i]));
    }
    const int debut = parser.IndexOfName(QStringLiteral("BODY"));
    const int fin = parser.IndexOfName(QStringLiteral("/BODY"));
    // The second test also covers a missing end mark: with the body at tag 3 and no end, fin is -1
    // and nothing is written. With the end at tag 9, tags 4 to 8 are copied.
    if (!Corps || debut < 0 || fin <= debut)
        return;
    for (int i = debut + 1; i < fin; ++i)
        Corps->Add(parser.GetTag(i)->Text());
}

void CopieFichiersIntervallePanne(const QString& Modele, const TStringList& Liste, const QString& Path,
                                  TCopiesRessources& Copies)
{
    // Without a model on disk nothing is copied, whatever the list holds.
    if (Modele.isEmpty() || !FileExists(Modele))
        return;
    const QString dossier = AjouteAntiSlash(Path);
    const QString modele = ResolveExistingPath(Modele);
    for (int i = 0; i < Liste.Count(); ++i) {
        const QString& f = Liste[i];
        // The model is recognised by its text, ignoring case, or by its resolved path, so a
        // different spelling of the same file is skipped too.
        if (f.compare(Modele, Qt::CaseInsensitive) == 0 || ResolveExistingPath(f) == modele)
            continue;
        if (FileExists(f))
            Copies.CopieDans(f, dossier, true);
    }
}
