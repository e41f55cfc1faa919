/*
 * Builds and copies the state of one page and hands out ids and field names that do not clash on
 * it. Two sorted lists remember the ids and the names already given, and one shared routine
 * searches and fills them. Copying goes member by member, and the contents of the owned style
 * rules and companion actions are copied into the objects this page already has. Hidden fields are
 * looked up in the tags themselves, not in the list of names.
 */
#include "survey/model/tdvpagehtml.h"

#include "base/tagsearches.h"
#include "survey/model/tdvhtmlproperties.h"
#include "survey/model/tldvstylescss.h"
#include "survey/model/tlistactioncompagnon.h"

namespace {

// A page gives up looking for a free name after this many candidates.
constexpr int MaxEssaisNomUnique = 50000;

// NomUnique looks names up with Find, which relies on a sorted list. Ignoring case makes "Q1" and
// "q1" the same name; it is set before sorting so that order and search agree.
void ListeTriee(TStringList& liste)
{
    liste.SetCaseSensitive(false);
    liste.SetSorted(true);
}

} // namespace

TDVPageHTML::TDVPageHTML()
    : FStyleCSSInt(std::make_unique<TLDVStylesCSS>()), FListActionCompagnon(New<TListActionCompagnon>()),
      FCorpsHTMLProperties(New<TDVHTMLProperties>())
{
    ListeTriee(FListIDHTML);
    ListeTriee(FListNAMEHTML);
}

// Defined here because the header only forward-declares the owned types, and unique_ptr needs them
// complete to delete them.
TDVPageHTML::~TDVPageHTML() = default;

// The list is kept by hand: a member added to the class is copied only once it has its own line
// here.
void TDVPageHTML::Assign(const TDVPageHTML& Source)
{
    if (&Source == this)
        return;
    ListeFctControlReponse.Assign(Source.ListeFctControlReponse);
    UseBarredeDefilement = Source.UseBarredeDefilement;
    FichierJvsInt.Assign(Source.FichierJvsInt);
    FichierCSSInt.Assign(Source.FichierCSSInt);
    UseCurseurs = Source.UseCurseurs;
    UseImageMAP = Source.UseImageMAP;
    NoPage = Source.NoPage;
    Form = Source.Form;
    Body = Source.Body;
    Titre = Source.Titre;
    BodyBackGround = Source.BodyBackGround;
    IsGenereHTML = Source.IsGenereHTML;
    // The contents are copied, not the pointer, so each page keeps its own object and references
    // obtained from StyleCSSInt() stay valid.
    FStyleCSSInt->Assign(*Source.FStyleCSSInt);
    FListActionCompagnon->Assign(*Source.FListActionCompagnon);
    UseBodyBackGround = Source.UseBodyBackGround;
    ListeFctOnlyOrExclude.Assign(Source.ListeFctOnlyOrExclude);
    UseEditModifValeur = Source.UseEditModifValeur;
    IsSaveNumPageDansQuest = Source.IsSaveNumPageDansQuest;
    SaveNumPageDansQuest = Source.SaveNumPageDansQuest;
    UseAfficheScore = Source.UseAfficheScore;
    ListeAfficheScore.Assign(Source.ListeAfficheScore);
    ModeleHTMLDeLaPage = Source.ModeleHTMLDeLaPage;
    FParserHTMLDeLePage.Assign(Source.FParserHTMLDeLePage);
    UseFlash = Source.UseFlash;
    ListeInit_Flash.Assign(Source.ListeInit_Flash);
    UseListeInit_Perso = Source.UseListeInit_Perso;
    ListeInit_Perso.Assign(Source.ListeInit_Perso);
    UseEyeTracker = Source.UseEyeTracker;
    UseRepartition = Source.UseRepartition;
    UseAutoSubmit = Source.UseAutoSubmit;
    UsePNG = Source.UsePNG;
    UseClavierVirtuel = Source.UseClavierVirtuel;
    UseSequenceImage = Source.UseSequenceImage;
    ListeSequenceImage.Assign(Source.ListeSequenceImage);
    UseRangeDatePlanner = Source.UseRangeDatePlanner;
    UseOrdonneHTML = Source.UseOrdonneHTML;
    JvsVerifBornes.Assign(Source.JvsVerifBornes);
    UseAffichageConditionCalque = Source.UseAffichageConditionCalque;
    UseTabHTML = Source.UseTabHTML;
    ListeInit_TabHTML.Assign(Source.ListeInit_TabHTML);
    UsePopupUpldImage = Source.UsePopupUpldImage;
    UseUploadZone = Source.UseUploadZone;
    ListeInit_CallRecalcul.Assign(Source.ListeInit_CallRecalcul);
    UseCallRecalcul = Source.UseCallRecalcul;
    ListeInit_Init_OrdValues.Assign(Source.ListeInit_Init_OrdValues);
    UseInit_MapValues = Source.UseInit_MapValues;
    UseSelectByHTML = Source.UseSelectByHTML;
    UseTagCloud = Source.UseTagCloud;
    ListeInit_TagCloud.Assign(Source.ListeInit_TagCloud);
    FListe_PageBreak.Assign(Source.FListe_PageBreak);
    ListeSelectRepQuali.Assign(Source.ListeSelectRepQuali);
    UseListeSelectRepQuali = Source.UseListeSelectRepQuali;
    ListeInit_Map.Assign(Source.ListeInit_Map);
    UseTimer = Source.UseTimer;
    TimeMS = Source.TimeMS;
    ListeRotations.Assign(Source.ListeRotations);
    ListeTableCouleurLigne.Assign(Source.ListeTableCouleurLigne);
    TSLHiddenName.Assign(Source.TSLHiddenName);
    TSLOblig.Assign(Source.TSLOblig);
    CorpsHTML.Assign(Source.CorpsHTML);
    Jvs.Assign(Source.Jvs);
    AssIgnInfoInterne(Source);
}

// Replaces both lists, so an id or name recorded here before is forgotten unless the source has it
// too.
void TDVPageHTML::AssIgnInfoInterne(const TDVPageHTML& Source)
{
    FListIDHTML.Assign(Source.FListIDHTML);
    FListNAMEHTML.Assign(Source.FListNAMEHTML);
}

// With "q1" and "q1_1" taken, asking for "q1" tries "q1", then "q1_1", then records and returns
// "q1_2". The number is put after the original value each time, so suffixes do not pile up.
QString TDVPageHTML::NomUnique(TStringList& utilises, const QString& valeur)
{
    QString candidat = valeur;
    int index = 0;
    for (int essai = 1; utilises.Find(candidat, index); ++essai) {
        // Bounds the search: at try 50000 the candidate in hand is the value with suffix 49999,
        // which Find has just reported as taken.
        if (essai >= MaxEssaisNomUnique)
            return candidat;
        candidat = QStringLiteral("%1_%2").arg(valeur).arg(essai);
    }
    utilises.Add(candidat);
    return candidat;
}

// Ids and names have separate lists, so the same text can be given once as an id and once as a
// name.
QString TDVPageHTML::GetIdHTMLUnique(const QString& IdValue)
{
    return NomUnique(FListIDHTML, IdValue);
}

QString TDVPageHTML::GetNameHTMLUnique(const QString& Name)
{
    return NomUnique(FListNAMEHTML, Name);
}

// Parses the hidden-field lines afresh at each call, so tags that writers add straight to the
// public list are seen. A name merely reserved through GetNameHTMLUnique does not count.
bool TDVPageHTML::IsHiddenExists(const QString& Name) const
{
    TTagParserHTML parser;
    parser.Parse(TSLHiddenName.Text());
    return ChercheParamValeur(QStringLiteral("name"), Name, parser, 0, true) >= 0;
}
