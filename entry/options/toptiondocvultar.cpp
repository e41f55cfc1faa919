/*
 * Holds the VULTAR document options: their defaults, their storage and the operations on cards,
 * page drawings and templates. All storage goes through TEntreesOptionVultar, one walk that writes
 * or reads depending on a flag, so both directions share one order. SaveStream puts the full walk
 * in a block preceded by its length, and SaveToStream adds a shorter repeat, the trailer, after
 * the base class's record. Loading follows the same path, so trailer values replace those of the
 * block where both exist. Init must run before a load, because entries missing from a short record
 * keep the values it set.
 */
#include "entry/options/toptiondocvultar.h"

#include "base/fontfunctions.h"
#include "base/streamframing.h"
#include "base/streamio.h"
#include "entry/options/dossiersprogramme.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "survey/document/classesoptiondoc.h"
#include "survey/elements/tdvsautdepage.h"
#include "survey/model/classesobjetsdv.h"

#include <algorithm>
#include <QDir>
#include <QFileInfo>

namespace {
const QString kIdentificateurVultar = QStringLiteral("VULTAR");
const QString kClasseSautDePage = QStringLiteral("TDVSautDePage");

// A font of the defaults tables: name Arial, size in points, style, colour.
TFont PoliceOptionVultar(int Taille, TFontStyles Style, TColor Couleur)
{
    return TFont(QStringLiteral("Arial"), Taille, Style, Couleur);
}

// Builds a path beside the program's own folder: from C:/App/Bin, number 1 gives
// C:/App/Models/Images/Case1.bmp once cleanPath has resolved the "..". The number is put into the
// literal before the two parts are joined, so a percent sign in the folder name is left alone. The
// result is empty when the image is not on disk.
QString CaseOptionVultar(int Numero)
{
    const QString Chemin =
        QDir::cleanPath(GetRepertoireExe() + QStringLiteral("/../Models/Images/Case%1.bmp").arg(Numero));
    return QFileInfo::exists(Chemin) ? Chemin : QString();
}
} // namespace

// Walks the entries of the options record in their stored order, writing
// them or reading them; when reading, each entry is read only while bytes
// remain, so a short record leaves the later entries as they are. One list
// of entries serves the block (1 to 157) and the legacy trailer (1 to 120).
class TEntreesOptionVultar
{
public:
    // Keeps references to the options and the stream, so both must outlive the walker; the callers
    // here use it as a temporary for a single Parcourt. Lecture chooses reading, and Trailer stops
    // the walk early.
    TEntreesOptionVultar(TOptionDocVultar& Options, TStream& Flx, bool Lecture, bool Trailer)
        : O(Options), F(Flx), Lit(Lecture), EnTrailer(Trailer)
    {
    }

    void Parcourt();

private:
    bool Reste() const { return !F.AtEnd(); }
    // The basic pattern of an entry: the caller passes the field itself, and the same call writes
    // it or fills it. V is left untouched when nothing remains, which is how a default survives a
    // shorter record.
    void Entier(qint32& V)
    {
        if (!Lit)
            StreamWriteInt32(F, V);
        else if (Reste())
            V = StreamReadInt32(F);
    }
    void Booleen(bool& V)
    {
        if (!Lit)
            StreamWriteBool(F, V);
        else if (Reste())
            V = StreamReadBool(F);
    }
    void Texte(QString& V)
    {
        if (!Lit)
            StreamWriteAnsiStr(F, V);
        else if (Reste())
            StreamReadAnsiStr(F, V);
    }
    // The font is stored as one string, so it takes a single entry whatever its number of
    // properties.
    void Police(TFont& V)
    {
        if (!Lit) {
            StreamWriteAnsiStr(F, PoliceVersTexte(V));
        } else if (Reste()) {
            QString T;
            StreamReadAnsiStr(F, T);
            TexteVersPolice(V, T);
        }
    }
    // Stored as a count, then that many strings. The old lines are cleared only once there is
    // something to read: a stored count of 0 empties the list, whereas a record that ended earlier
    // keeps it. A count of 5 followed by two strings gives two lines.
    void Lignes(QStringList& V)
    {
        if (!Lit) {
            StreamWriteInt32(F, static_cast<qint32>(V.size()));
            for (const QString& L : V)
                StreamWriteAnsiStr(F, L);
        } else if (Reste()) {
            V.clear();
            const qint32 Nb = StreamReadInt32(F);
            for (qint32 i = 0; i < Nb && Reste(); ++i) {
                QString L;
                StreamReadAnsiStr(F, L);
                V.append(L);
            }
        }
    }
    // Stores an enumeration as an Int32. Dernier must be the last enumerator, since it is the
    // upper bound when reading: if its ordinal is 2, a stored 2 is accepted and a stored 3 or -1
    // is ignored. Adding an enumerator at the end means changing the argument at the call too.
    template <class E> void Ordinal(E& V, E Dernier)
    {
        // N starts from the current value, so that when Entier reads nothing the test below simply
        // puts the same value back.
        qint32 N = static_cast<qint32>(V);
        Entier(N);
        // An ordinal out of the enumeration (damaged record) keeps the value.
        if (Lit && N >= 0 && N <= static_cast<qint32>(Dernier))
            V = static_cast<E>(N);
    }
    void DessinGarde(TObjetFlottantGarde& D);
    bool LitDessinGarde(const QString& NomClasse, TObjetFlottantGarde& D);
    void DessinsDesPages();
    void Fiches();
    void QuestionsReprises();
    void SautDePage();
    void ObjetsDeFond();

    TOptionDocVultar& O;
    TStream& F;
    bool Lit;
    bool EnTrailer;
};

// A drawing's own record is an object frame: Int32 version, Int32 length and
// the block. It is kept whole, so a drawing of any class is passed over by
// its length and written back unchanged.
bool TEntreesOptionVultar::LitDessinGarde(const QString& NomClasse, TObjetFlottantGarde& D)
{
    // The start is remembered because the header is read twice: once to learn the length, then
    // again as part of the bytes that are kept.
    const qint64 Debut = F.Position();
    if (F.Remaining() < 8) {
        // Going to the end makes Reste() false, so the caller's loop stops and the later entries
        // keep their values instead of being read from the middle of a broken record.
        F.SetPosition(F.Size());
        return false;
    }
    StreamReadInt32(F);
    const qint32 Longueur = StreamReadInt32(F);
    // A negative length counts as an empty block, which leaves a record of just the 8 header
    // bytes.
    const qint64 Taille = Longueur > 0 ? Longueur : 0;
    if (Taille > F.Remaining()) {
        F.SetPosition(F.Size());
        return false;
    }
    F.SetPosition(Debut);
    D.NomClasse = NomClasse;
    // The header is kept with the content: a length of 120 gives 128 bytes. The size was checked
    // against the bytes left above, so a damaged length cannot cause a huge allocation.
    D.Enregistrement.resize(static_cast<qsizetype>(8 + Taille));
    F.ReadBuffer(D.Enregistrement.data(), D.Enregistrement.size());
    return true;
}

// Writing only; LitDessinGarde is its reading counterpart. No length is written here because
// Enregistrement already begins with the version and length. The class name goes in front as a
// short string, and the reading loops take it off before calling LitDessinGarde.
void TEntreesOptionVultar::DessinGarde(TObjetFlottantGarde& D)
{
    StreamWriteShortStr(F, D.NomClasse);
    F.WriteBuffer(D.Enregistrement.constData(), D.Enregistrement.size());
}

// Layout: a count, then for each drawing its page number, its class name and its record. Reading
// replaces the present drawings, so the block and the trailer can both hold them without doubling
// them.
void TEntreesOptionVultar::DessinsDesPages()
{
    if (!Lit) {
        StreamWriteInt32(F, static_cast<qint32>(O.FLesObjetsGraphiques.size()));
        for (TObjetFlottantPage& P : O.FLesObjetsGraphiques) {
            StreamWriteInt32(F, P.Page);
            DessinGarde(P.Dessin);
        }
        return;
    }
    if (!Reste())
        return;
    O.FLesObjetsGraphiques.clear();
    const qint32 Nb = StreamReadInt32(F);
    for (qint32 i = 0; i < Nb && Reste(); ++i) {
        TObjetFlottantPage P;
        P.Page = StreamReadInt32(F);
        if (!Reste())
            break;
        QString NomClasse;
        StreamReadShortStr(F, NomClasse);
        // A record that is cut short is dropped, and the loop then ends by itself because the
        // stream has been moved to its end.
        if (LitDessinGarde(NomClasse, P.Dessin))
            O.FLesObjetsGraphiques.append(P);
    }
}

// Layout: a count, then each card's own record. Reading the block adds to the list, while reading
// the trailer empties it first: two cards in the block and the same two in the trailer leave two,
// not four. The emptying comes after the test for remaining bytes, so a document without a trailer
// keeps the block's cards.
void TEntreesOptionVultar::Fiches()
{
    auto& Liste = O.ListeFicheSignaletique;
    if (!Lit) {
        StreamWriteInt32(F, Liste.Count());
        for (int i = 0; i < Liste.Count(); ++i)
            Liste.Items(i)->SaveToStream(F);
        return;
    }
    if (!Reste())
        return;
    // The trailer repeats the block's cards: it replaces them.
    if (EnTrailer)
        Liste.Clear();
    const qint32 Nb = StreamReadInt32(F);
    for (qint32 i = 0; i < Nb && Reste(); ++i) {
        // Each card needs a new object, because loading a card appends to the lists it already
        // holds. The list then takes ownership.
        auto Fiche = std::make_unique<TLaFicheSignaletique>();
        Fiche->LoadFromStream(F);
        Liste.Add(std::move(Fiche));
    }
}

// Reached only in the block, since the trailer ends before this entry. The numbers read replace
// the present ones, and a stored count of 0 leaves the list empty.
void TEntreesOptionVultar::QuestionsReprises()
{
    TListInt& Liste = O.LesQuestionsReprises;
    if (!Lit) {
        StreamWriteInt32(F, Liste.Count());
        for (qint32 V : Liste)
            StreamWriteInt32(F, V);
        return;
    }
    if (!Reste())
        return;
    const qint32 Nb = StreamReadInt32(F);
    Liste.Clear();
    for (qint32 i = 0; i < Nb && Reste(); ++i)
        Liste.Add(StreamReadInt32(F));
}

void TEntreesOptionVultar::SautDePage()
{
    if (!Lit) {
        O.SautPageAuto->SaveToStream(F);
        return;
    }
    if (!Reste())
        return;
    QString NomClasse;
    StreamReadShortStr(F, NomClasse);
    if (!Reste())
        return;
    // The name is compared without regard to case, so a different spelling of the same class is
    // still loaded.
    if (NomClasse.compare(kClasseSautDePage, Qt::CaseInsensitive) == 0) {
        O.SautPageAuto->LoadFromStream(F);
        return;
    }
    // Another class's record is passed over by its length, so the entries
    // after it are read where they are.
    if (F.Remaining() < 4) {
        F.SetPosition(F.Size());
        return;
    }
    const qint32 Longueur = StreamReadInt32(F);
    if (Longueur > 0)
        F.SetPosition(F.Position() + std::min<qint64>(Longueur, F.Remaining()));
}

void TEntreesOptionVultar::ObjetsDeFond()
{
    if (!Lit) {
        StreamWriteInt32(F, static_cast<qint32>(O.LiObjFond.size()));
        for (TObjetFlottantGarde& D : O.LiObjFond)
            DessinGarde(D);
        return;
    }
    if (!Reste())
        return;
    const qint32 Nb = StreamReadInt32(F);
    // Read into a separate list so that only the new objects are reversed. Stored A, B, C become
    // C, B, A and go after those LiObjFond already holds, whose order does not change.
    QList<TObjetFlottantGarde> Lus;
    for (qint32 i = 0; i < Nb && Reste(); ++i) {
        QString NomClasse;
        StreamReadShortStr(F, NomClasse);
        TObjetFlottantGarde D;
        if (LitDessinGarde(NomClasse, D))
            Lus.append(D);
    }
    // Stored first comes last: the list is reversed once read.
    std::reverse(Lus.begin(), Lus.end());
    O.LiObjFond.append(Lus);
}

// The order of the calls is the file format. Entries carry no name or number in the stream, so
// moving, removing or inserting one, or changing its type, shifts everything after it and existing
// documents are then misread. The order inside the pointer lists counts just as much, since each
// loop stores its fields from left to right.
void TEntreesOptionVultar::Parcourt()
{
    // 1: the custom screens' record.
    if (!Lit)
        O.SMEPVultar.SaveToStream(F);
    else if (Reste())
        O.SMEPVultar.LoadFromStream(F);
    Entier(O.MargeTitreHaut);
    Entier(O.MargeTitreBas);
    Booleen(O.AfficherTitre);
    Booleen(O.AucunFondtitre);
    Entier(O.CouleurFondTitre);
    Texte(O.ImageFondTitre);
    Booleen(O.AfficherFondCouleurTitre);
    Booleen(O.AfficherImageTitre);
    Entier(O.EspacementTitreRect);
    for (bool* B : {&O.ImgTouteLaLargeur, &O.ImgStrech, &O.LigneInterQuestionAvant,
                    &O.LigneInterQuestionApres, &O.AfficherLesMarges, &O.EncadrerLaPage})
        Booleen(*B);
    for (qint32* E : {&O.MargeHautPage, &O.MargeGauchePage, &O.MargeDroitePage, &O.MargeBasPage,
                      &O.MargeEntete, &O.MargePiedPage})
        Entier(*E);
    for (QStringList* L :
         {&O.EnteteGauche, &O.EnteteCentre, &O.EnteteDroite, &O.PiedGauche, &O.PiedCentre, &O.PiedDroite})
        Lignes(*L);
    Entier(O.LargeurPage);
    Entier(O.HauteurPage);
    // A single byte, unlike the Int32 entries around it; widening it would shift all that follows.
    if (!Lit)
        StreamWriteByte(F, O.OrientationPage);
    else if (Reste())
        O.OrientationPage = StreamReadByte(F);
    Texte(O.FormatPage);
    for (qint32* E : {&O.MargeCadreHaut, &O.MargeCadreBas, &O.MargeCadreGauche, &O.MargeCadreDroite})
        Entier(*E);
    Booleen(O.AfficherLesTranches);
    Entier(O.AlignementTitre);
    Booleen(O.AfficherNumeroQuestion);
    Entier(O.NumeroPremiereQuestion);
    Booleen(O.AfficherNumeroDansTableau);
    Texte(O.Introduction);
    Texte(O.Conclusion);
    Booleen(O.AfficherIntroduction);
    Booleen(O.AfficherConclusion);
    Police(O.PoliceTitre);
    Police(O.PoliceIntroduction);
    Police(O.PoliceConclusion);
    for (bool* B :
         {&O.OptionImpRapport, &O.OptionScore, &O.OptionImpScore20, &O.OptionImpFicheSaisie,
          &O.OptionImpCorrig, &O.OptionImpressions, &O.OptionVisualisationReponses,
          &O.OptionVisualisationFicheCourante, &O.OptionCorrecIndividus, &O.OptionGenerationAleatoire,
          &O.OptionChangerFichierDonnees, &O.VisualisationAvantImpression, &O.OptionRecalculer,
          &O.OptionPresentationSaisie, &O.ArborescenceVisible, &O.AfficherNoQuestion, &O.QuestionnaireUnique,
          &O.RepriseQuestion, &O.RetourByMail})
        Booleen(*B);
    Entier(O.ColorPostIt);
    Entier(O.ColorTheme1);
    Entier(O.ColorTheme2);
    Police(O.PoliceTheme1);
    Police(O.PoliceTheme2);
    for (QString* T : {&O.RetourMailEtape11, &O.RetourMailAdresse, &O.RetourMailEtape12, &O.RetourMailEtape2,
                       &O.RetourMailEtape3, &O.RetourMailTitre, &O.RetourMailAide, &O.RetourMailTitreBas,
                       &O.RetourMailTitreEnvoi, &O.RetourMailRevoir})
        Texte(*T);
    Entier(O.IndividuRepris);
    Entier(O.QuestionRepris);
    Police(O.PoliceDesQuestionsParDefaut);
    Police(O.PoliceDesReponsesParDefaut);
    Entier(O.CouleurDesCases);
    Entier(O.DecalageCase);
    // Stored as a double, the only entry here written with that call, hence the direction test in
    // place rather than a helper.
    if (!Lit)
        StreamWriteDouble(F, O.FacteurImage);
    else if (Reste())
        O.FacteurImage = StreamReadDouble(F);
    DessinsDesPages();
    Fiches();
    Texte(O.FichierWordToPrint);
    Booleen(O.AfficherLaNumerotationDansLeTableau);
    Entier(O.NombreDeColonne);
    Ordinal(O.AlignementIntroduction, TAlignementTexte::taCenter);
    Ordinal(O.AlignementConclusion, TAlignementTexte::taCenter);
    Booleen(O.FenetreInformation);
    Entier(O.PositionInformation);
    for (bool* B :
         {&O.InformationOnTop, &O.VoirBranchement, &O.VoirFormules, &O.VoirTypeVariable, &O.VoirCorriger,
          &O.VoirRapport, &O.VoirScore, &O.VoirRemplissageAuto, &O.AfficherNumeroReponse,
          &O.AddConstatRapport, &O.ClavierVirtuel, &O.ModificationDuModele})
        Booleen(*B);
    Texte(O.LeModeleParDefaut);
    Booleen(O.PleinEcran);
    Entier(O.TypeDeSaisie);
    Booleen(O.BipperSurErreur);
    Entier(O.NbLigneHistorique);
    Booleen(O.AfficherInformation);
    Booleen(O.VoirAffichageConditionnel);
    Booleen(O.JouerSonEntreQuestion);
    Texte(O.FichierSonOkInterQuestion);
    Texte(O.FichierSonBadInterQuestion);
    // The entries below therefore exist only in the block, and reading a trailer leaves the values
    // the block gave them.
    if (EnTrailer)
        return; // the legacy trailer stops at entry 120
    Texte(O.ImageDeFondSaisie);
    for (bool* B : {&O.AssistantAudio, &O.AudioQuestion, &O.AudioReponse, &O.AudioAvertissement})
        Booleen(*B);
    QuestionsReprises();
    Booleen(O.CalculErreur);
    Booleen(O.CalculManquant);
    Ordinal(O.TypeCalcul, TTypeCalculMultiple::tpMoyenne);
    Texte(O.FichierImageCase);
    Police(O.PoliceDesQuestionsTactileParDefaut);
    Police(O.PoliceDesReponsesTactileParDefaut);
    Booleen(O.UseSautPageAuto);
    SautDePage();
    Police(O.PoliceThemeTactile1Defaut);
    Entier(O.CouleurThemeTactile1Defaut);
    Booleen(O.AfficherInfoTactile);
    Entier(O.PositionInfoTactile);
    Entier(O.HauteurInfoTactile);
    Police(O.PoliceInfoTactile);
    Entier(O.CouleurInfoTactile);
    Booleen(O.RetourArriereTactile);
    Booleen(O.AvanceAutoPage);
    ObjetsDeFond();
    if (!Lit)
        O.LiModeleQuest.SaveToStream(F);
    else if (Reste())
        O.LiModeleQuest.LoadFromStream(F);
    for (bool* B : {&O.LibelleETexte, &O.UneColQMultiETexte, &O.NumeroETexte, &O.ValeurETexte})
        Booleen(*B);
    for (QString* T : {&O.SepaQMultiETexte, &O.CaracNonRepETexte, &O.SeparateurETexte, &O.DelimiteurETexte})
        Texte(*T);
    Ordinal(O.TypeETexte, TTypeExport::TeManuel);
    Texte(O.FichierETexte);
    if (!Lit) {
        O.LiMessagesTrad.SaveToStream(F);
    } else {
        O.LiMessagesTrad.Clear();
        O.LiMessagesTrad.LoadFromStream(F);
    }
    Booleen(O.RecapSaisieEnTexte);
    // Past what older programs read: written only when a point names its
    // data file, so that a document without one keeps its bytes.
    if (Lit || !O.FichierRepris.isEmpty())
        Texte(O.FichierRepris);
}

// SautPageAuto is created here and not on demand, because the walk uses it without testing it, for
// saving as well as for loading. Init comes last and gives the fields their starting values.
TOptionDocVultar::TOptionDocVultar(TMFParametres* AParent)
    : TOptionDocOMR(AParent), SautPageAuto(CreateObjetDV<TDVSautDePage>(nullptr))
{
    Init();
}

TOptionDocVultar::~TOptionDocVultar() = default;

// The four functions from here on differ only in the image number. Each may return an empty
// string, because CaseOptionVultar checks the disk at every call.
QString TOptionDocVultar::FichierCarre()
{
    return CaseOptionVultar(1);
}

QString TOptionDocVultar::FichierCercle()
{
    return CaseOptionVultar(2);
}

QString TOptionDocVultar::FichierRecFin()
{
    return CaseOptionVultar(3);
}

QString TOptionDocVultar::FichierRectangle()
{
    return CaseOptionVultar(4);
}

void TOptionDocVultar::Init()
{
    // The base class comes first, so that the values set below have the last word.
    TOptionDocOMR::Init();
    SetIdentificateur(kIdentificateurVultar);
    // LoadStream reads the block only for a version above 1, so this number and the format must
    // stay in step.
    SetVersion(2);
    OptionsOMR().SetFormeCoches(TFormeCoches::fcImage);

    TypeDeSaisie = 1;
    PleinEcran = true;
    BipperSurErreur = true;
    NbLigneHistorique = 5;
    ArborescenceVisible = true;
    AfficherNoQuestion = true;
    ClavierVirtuel = false;
    ModificationDuModele = true;
    LeModeleParDefaut = QStringLiteral("Bulle");
    OptionPresentationSaisie = true;
    FenetreInformation = false;
    PositionInformation = 0;
    InformationOnTop = false;
    AddConstatRapport = false;
    ColorPostIt = clYellow;
    ColorTheme1 = clWhite;
    ColorTheme2 = clSilver;
    PoliceTheme1 = PoliceOptionVultar(11, {}, clBlack);
    PoliceTheme2 = PoliceOptionVultar(11, {}, clWhite);
    AfficherNumeroDansTableau = true;
    ImageDeFondSaisie.clear();
    RecapSaisieEnTexte = true;

    OptionImpRapport = OptionScore = OptionImpScore20 = OptionImpFicheSaisie = OptionImpCorrig = false;
    OptionImpressions = OptionVisualisationReponses = OptionVisualisationFicheCourante = true;
    OptionCorrecIndividus = OptionGenerationAleatoire = OptionChangerFichierDonnees = true;
    VisualisationAvantImpression = OptionRecalculer = true;

    IndividuRepris = -1;
    QuestionRepris = -1;
    // Left empty, this keeps the optional last entry out of the saved block.
    FichierRepris.clear();
    RepriseQuestion = false;
    LesQuestionsReprises.Clear();
    QuestionnaireUnique = false;
    RetourByMail = false;
    for (QString* T :
         {&RetourMailAdresse, &RetourMailAide, &RetourMailTitre, &RetourMailTitreBas, &RetourMailTitreEnvoi,
          &RetourMailRevoir, &RetourMailEtape11, &RetourMailEtape12, &RetourMailEtape2, &RetourMailEtape3})
        T->clear();

    JouerSonEntreQuestion = false;
    FichierSonOkInterQuestion.clear();
    FichierSonBadInterQuestion.clear();
    AssistantAudio = false;
    AudioQuestion = true;
    AudioReponse = false;
    AudioAvertissement = false;

    PoliceDesQuestionsTactileParDefaut = PoliceOptionVultar(16, TFontStyle::fsBold, clWhite);
    PoliceDesReponsesTactileParDefaut = PoliceOptionVultar(12, {}, clWhite);
    PoliceThemeTactile1Defaut = PoliceOptionVultar(17, TFontStyle::fsBold, clWhite);
    CouleurThemeTactile1Defaut = clBlack;
    AfficherInfoTactile = true;
    PositionInfoTactile = 0;
    HauteurInfoTactile = 30;
    PoliceInfoTactile = PoliceOptionVultar(12, {}, clWhite);
    CouleurInfoTactile = clBlack;
    RetourArriereTactile = true;
    AvanceAutoPage = false;
    UseSautPageAuto = true;

    MargeTitreHaut = 100;
    MargeTitreBas = 300;
    AfficherTitre = false;
    AucunFondtitre = true;
    CouleurFondTitre = clGray;
    ImageFondTitre.clear();
    AfficherFondCouleurTitre = AfficherImageTitre = false;
    EspacementTitreRect = 100;
    ImgTouteLaLargeur = ImgStrech = false;
    AlignementTitre = 0;
    PoliceTitre = PoliceOptionVultar(16, TFontStyle::fsBold, clBlack);
    LigneInterQuestionAvant = false;
    LigneInterQuestionApres = true;
    AfficherLesMarges = EncadrerLaPage = false;
    MargeHautPage = MargeGauchePage = MargeDroitePage = MargeBasPage = 1500;
    MargeEntete = MargePiedPage = 600;
    for (QStringList* L :
         {&EnteteGauche, &EnteteCentre, &EnteteDroite, &PiedGauche, &PiedCentre, &PiedDroite})
        L->clear();
    // Hundredths of a millimetre: 21000 by 29700 is 210 by 297 mm, the A4 named in FormatPage.
    // Size, orientation and format name are separate entries and nothing here derives one from
    // another, so they must be changed together.
    LargeurPage = 21000;
    HauteurPage = 29700;
    OrientationPage = 1;
    FormatPage = QStringLiteral("A4");
    MargeCadreHaut = MargeCadreBas = MargeCadreGauche = MargeCadreDroite = 500;
    AfficherLesTranches = false;
    AfficherNumeroQuestion = true;
    AfficherNumeroReponse = false;
    NumeroPremiereQuestion = 1;
    AfficherLaNumerotationDansLeTableau = true;
    Introduction.clear();
    Conclusion.clear();
    AlignementIntroduction = AlignementConclusion = TAlignementTexte::taLeftJustify;
    AfficherIntroduction = AfficherConclusion = true;
    PoliceIntroduction = PoliceOptionVultar(11, TFontStyle::fsItalic, clBlack);
    PoliceConclusion = PoliceOptionVultar(11, TFontStyle::fsItalic, clBlack);
    PoliceDesQuestionsParDefaut = PoliceOptionVultar(11, TFontStyle::fsBold, clBlack);
    PoliceDesReponsesParDefaut = PoliceOptionVultar(10, {}, clBlack);
    CouleurDesCases = clBlack;
    // Looked up on disk when Init runs, so this default is empty if the image is not installed.
    FichierImageCase = FichierCarre();
    DecalageCase = 0;
    FacteurImage = 1.0;
    NombreDeColonne = 1;
    FichierWordToPrint.clear();

    VoirBranchement = true;
    VoirFormules = VoirTypeVariable = VoirCorriger = VoirRapport = VoirScore = VoirRemplissageAuto = false;
    VoirAffichageConditionnel = AfficherInformation = false;

    CalculErreur = CalculManquant = true;
    TypeCalcul = TTypeCalculMultiple::tpSomme;

    TypeETexte = TTypeExport::TeSans;
    // Stored with its braces: nothing in Init replaces the two marks.
    FichierETexte = QStringLiteral("{@CheminEtude}{@NomEtude}.txt");
    SeparateurETexte = QStringLiteral(" ");
    DelimiteurETexte = QStringLiteral("\"");
    SepaQMultiETexte = QStringLiteral("¤");
    CaracNonRepETexte = QStringLiteral(" ");
    LibelleETexte = false;
    UneColQMultiETexte = true;
    NumeroETexte = false;
    ValeurETexte = false;
}

// The entries go to memory first, because the block's length precedes its content and is known
// only when the walk is over.
void TOptionDocVultar::SaveStream(TStream& Flx)
{
    TOptionDocOMR::SaveStream(Flx);
    TMemoryStream Bloc;
    TEntreesOptionVultar(*this, Bloc, false, false).Parcourt();
    WriteSubBlock(Flx, Bloc);
}

// A document of version 1 or lower has no block, so the entries keep their values at this point
// and only a trailer can still change them.
void TOptionDocVultar::LoadStream(TStream& Flx)
{
    TOptionDocOMR::LoadStream(Flx);
    if (Version() <= 1 || Flx.AtEnd())
        return;
    // A length beyond the bytes left is taken as a cut block: what is there
    // is read, the rest keeps its value.
    const qint32 Longueur = StreamReadInt32(Flx);
    if (Longueur <= 0)
        return;
    TMemoryStream Bloc;
    // The copy gives the walk a stream that ends where the block ends. Read directly from Flx, a
    // short block would run on into the bytes behind it. With a length of 500 and 320 bytes left,
    // 320 are copied.
    Bloc.CopyFrom(Flx, std::min<qint64>(Longueur, Flx.Remaining()));
    // The copy leaves the position at the end, where Reste() would be false from the first entry
    // on.
    Bloc.SetPosition(0);
    TEntreesOptionVultar(*this, Bloc, true, false).Parcourt();
}

void TOptionDocVultar::SaveToStream(TStream& Flx)
{
    // Set before the base class writes, so that the version saved is the one for which LoadStream
    // expects a block.
    SetVersion(2);
    TOptionDocOMR::SaveToStream(Flx);
    // An object for which IsInconnu() is true gets no trailer.
    if (IsInconnu())
        return;
    TEntreesOptionVultar(*this, Flx, false, true).Parcourt();
}

// The base class must have consumed its record before the trailer is read from the same stream.
// Where the stream ends there, the walk changes none of the entries guarded by Reste().
void TOptionDocVultar::LoadFromStream(TStream& Flx)
{
    TOptionDocOMR::LoadFromStream(Flx);
    TEntreesOptionVultar(*this, Flx, true, true).Parcourt();
}

// The list always receives a copy. With DetruireFiche the card passed in is deleted afterwards, so
// it must come from new and the caller must not use it again; otherwise it stays the caller's. A
// null card is ignored.
void TOptionDocVultar::AjouterUneFiche(TLaFicheSignaletique* LaFiche, bool DetruireFiche)
{
    if (!LaFiche)
        return;
    auto Copie = std::make_unique<TLaFicheSignaletique>();
    Copie->Assign(*LaFiche);
    ListeFicheSignaletique.Add(std::move(Copie));
    if (DetruireFiche)
        delete LaFiche;
}

// The index starts at 0: with three cards, 3 gives null. Without CreerFiche the result still
// belongs to the list and must not be deleted. With it the result is a separate copy which the
// caller must delete, and changes to it reach the options only if it is handed back through
// AjouterUneFiche.
TLaFicheSignaletique* TOptionDocVultar::VoirFiche(int i, bool CreerFiche)
{
    if (i >= ListeFicheSignaletique.Count())
        return nullptr;
    TLaFicheSignaletique* Fiche = ListeFicheSignaletique.Items(i);
    if (!CreerFiche)
        return Fiche;
    auto* Copie = new TLaFicheSignaletique;
    Copie->Assign(*Fiche);
    return Copie;
}

// Returns copies in their stored order, so changing the result does not change the options. A page
// without drawings gives an empty list.
QList<TObjetFlottantPage> TOptionDocVultar::ObjetFlottantDansPage(qint32 i) const
{
    QList<TObjetFlottantPage> Resultat;
    for (const TObjetFlottantPage& P : FLesObjetsGraphiques)
        if (P.Page == i)
            Resultat.append(P);
    return Resultat;
}

void TOptionDocVultar::AjouterObjFlottant(qint32 i, const TObjetFlottantGarde& Dessin)
{
    FLesObjetsGraphiques.append(TObjetFlottantPage{i, Dessin});
}

// A page below 1 stands for the whole document: 0 removes every drawing, 2 only those of page 2.
void TOptionDocVultar::SupprimerObjFlottantPage(qint32 Page)
{
    if (Page < 1) {
        FLesObjetsGraphiques.clear();
        return;
    }
    FLesObjetsGraphiques.removeIf([Page](const TObjetFlottantPage& P) { return P.Page == Page; });
}

// Unlike SupprimerObjFlottantPage, this gives no special meaning to numbers below 1: 0 removes
// only drawings recorded under page 0.
void TOptionDocVultar::EnleveObjGraphiqueDePage(qint32 numPage)
{
    FLesObjetsGraphiques.removeIf([numPage](const TObjetFlottantPage& P) { return P.Page == numPage; });
}

// The numbers are copied and the pointer is not kept; null empties the list.
void TOptionDocVultar::SetLesQuestionsReprises(const TListInt* Value)
{
    if (Value)
        LesQuestionsReprises.Assign(*Value);
    else
        LesQuestionsReprises.Clear();
}

// Hands over the whole options object, although ChargerModele later takes only part of it.
void TOptionDocVultar::SauvegarderModele(const QString& LeFichier)
{
    SaveToFile(LeFichier);
}

// Loads the template into a separate object and then copies the page layout, default fonts, box
// settings and background objects. Since nothing is copied before the load has succeeded, a
// missing file or an Exception while reading returns false with these options unchanged. Other
// settings, such as the introduction, the headers and the cards, are not taken. Background objects
// are added to those present, whereas the plain fields are overwritten.
bool TOptionDocVultar::ChargerModele(const QString& LeFichier)
{
    try {
        auto Modele = std::make_unique<TOptionDocVultar>(Parent());
        if (!QFileInfo::exists(LeFichier))
            return false;
        Modele->LoadFromFile(LeFichier);
        // Taken last to first and appended: the template's order is reversed.
        for (qsizetype i = Modele->LiObjFond.size() - 1; i >= 0; --i)
            LiObjFond.append(Modele->LiObjFond.at(i));
        Modele->LiObjFond.clear();
        MargeHautPage = Modele->MargeHautPage;
        MargeGauchePage = Modele->MargeGauchePage;
        MargeDroitePage = Modele->MargeDroitePage;
        MargeBasPage = Modele->MargeBasPage;
        PoliceDesQuestionsParDefaut = Modele->PoliceDesQuestionsParDefaut;
        PoliceDesReponsesParDefaut = Modele->PoliceDesReponsesParDefaut;
        AfficherTitre = Modele->AfficherTitre;
        LigneInterQuestionAvant = Modele->LigneInterQuestionAvant;
        LigneInterQuestionApres = Modele->LigneInterQuestionApres;
        EncadrerLaPage = Modele->EncadrerLaPage;
        LargeurPage = Modele->LargeurPage;
        HauteurPage = Modele->HauteurPage;
        OrientationPage = Modele->OrientationPage;
        FormatPage = Modele->FormatPage;
        MargeCadreHaut = Modele->MargeCadreHaut;
        MargeCadreBas = Modele->MargeCadreBas;
        MargeCadreGauche = Modele->MargeCadreGauche;
        MargeCadreDroite = Modele->MargeCadreDroite;
        CouleurDesCases = Modele->CouleurDesCases;
        FichierImageCase = Modele->FichierImageCase;
        DecalageCase = Modele->DecalageCase;
        FacteurImage = Modele->FacteurImage;
        NombreDeColonne = Modele->NombreDeColonne;
        // Only the first entry is used. A template without one leaves the present list alone, and
        // entries beyond the first in this object are kept. An empty list gets a new entry first,
        // so that Items(0) exists for the copy.
        if (Modele->LiModeleQuest.Count() > 0) {
            if (LiModeleQuest.Count() == 0)
                LiModeleQuest.Add(std::make_unique<TVUL_ModeleQuest>());
            LiModeleQuest.Items(0)->Assign(Modele->LiModeleQuest.Items(0));
            LiModeleQuest.Items(0)->Nom = Modele->LiModeleQuest.Items(0)->Nom;
        }
        return true;
    } catch (const Exception&) {
        return false;
    }
}

void RegisterEntryOptionsClasses()
{
    RegisterOptionDoc<TOptionDocVultar>();
}
