/*
 * Keeps the settings of two kinds of tabulation and puts a numbered marker in the page instead of
 * a drawn result. A cross tabulation owns a list of series, each with its function, question
 * numbers, axis and translated legend; a flat tabulation holds the settings of one question
 * directly. Saving and loading run the base class first and then handle the fields by position, so
 * writer and reader must change together. Renumbering, language change and copying also start with
 * the base class, then treat the question numbers, legends or fields kept here.
 */
#include "survey/elements/tdvtridouble.h"

#include "base/fontfunctions.h"
#include "base/format.h"
#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "survey/elements/elementsstream.h"
#include "survey/elements/outilscontenus.h"
#include "survey/elements/ressourcescontenus.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tinfoobjetdv.h"

namespace {
// Series of this version or older kept their axis bounds as integers.
constexpr qint32 VersionBornesEntieres = 100;

bool ChangementNumerotation(const TInfoObjetDV& IODV)
{
    return RenumeroteQuestions(IODV);
}

} // namespace

// ---- one series ---------------------------------------------------------------------------------

void TObjtTriDouble::Clear()
{
    // Resets just the function, the variable and the question list. The legend, axis and display
    // options keep their values, so loading into a series already in use differs from loading into
    // a new one when the stream ends early.
    FonctionID = TFonctionID::tfNone;
    Variable = -1;
    LQuest.Clear();
}

void TObjtTriDouble::Assign(const TObjtTriDouble& Obj)
{
    LQuest.Assign(Obj.LQuest);
    FonctionID = Obj.FonctionID;
    Variable = Obj.Variable;
    FLegende = Obj.FLegende;
    MinValue = Obj.MinValue;
    MaxValue = Obj.MaxValue;
    PasGraduation = Obj.PasGraduation;
    AutoGraduation = Obj.AutoGraduation;
    AffichageValeurPoint = Obj.AffichageValeurPoint;
    TriSur = Obj.TriSur;
    NbMinidePersonne = Obj.NbMinidePersonne;
    FTraduction.Assign(Obj.FTraduction);
    NbDeDecimal = Obj.NbDeDecimal;
    IsCalculEnPourcent = Obj.IsCalculEnPourcent;
    IsCacherSymbolePourCent = Obj.IsCacherSymbolePourCent;
    IsShowRecordCount = Obj.IsShowRecordCount;
}

// Pas, Max and Min are neighbouring integers in that order, so swapped arguments still compile.
// The bounds are widened to double. Sorting, decimals, percent options and translations are left
// as they were.
void TObjtTriDouble::_Init(TFonctionID Fid, qint32 Vari, bool AffVal, bool Auto, qint32 Pas, qint32 Max,
                           qint32 Min, const QString& sLegende, const TListInt& List)
{
    FonctionID = Fid;
    Variable = Vari;
    AffichageValeurPoint = AffVal;
    AutoGraduation = Auto;
    PasGraduation = Pas;
    MaxValue = Max;
    MinValue = Min;
    FLegende = sLegende;
    LQuest.Assign(List);
}

QString TObjtTriDouble::Fonction() const
{
    switch (FonctionID) {
    case TFonctionID::tfMoyenne:
        return SMoyenne;
    case TFonctionID::tfSomme:
        return SSomme;
    case TFonctionID::tfMin:
        return SMinimum;
    case TFonctionID::tfMax:
        return SMaximum;
    default:
        return SAucune;
    }
}

QString TObjtTriDouble::GetText() const
{
    // With Variable 3, the average function and questions 5 and 7, the result is the variable
    // label, then " : 3 sur ", the function name and "(5;7)". Variable -1 means no categorical
    // variable and leaves the prefix empty; without a function only the list stands in the
    // brackets.
    QStringList questions;
    for (int i = 0; i < LQuest.Count(); ++i)
        questions.append(QString::number(LQuest.GetEntier(i)));
    const QString liste = questions.join(u';');
    const QString prefixe =
        Variable != -1 ? QStringLiteral("%1 : %2").arg(SVarCateg).arg(Variable) : QString();
    if (FonctionID != TFonctionID::tfNone)
        return QStringLiteral("%1 sur %2(%3)").arg(prefixe, Fonction(), liste);
    return QStringLiteral("%1 sur (%2)").arg(prefixe, liste);
}

QString TObjtTriDouble::Legende() const
{
    // A series can be built with a null owner, hence the test before asking for the document.
    return TexteTraduit(FOwner ? FOwner->DocumentDV() : nullptr, FLegende, FTraduction);
}

void TObjtTriDouble::SaveToStream(TStream& Flx) const
{
    // The fields go to memory first because their total size must be written ahead of them. The
    // loader finds them by position alone, so a new field belongs at the end, with the matching
    // read at the end of LoadFromStream.
    TMemoryStream bloc;
    StreamWriteInt32(bloc, Version);
    StreamWriteInt32(bloc, static_cast<qint32>(FonctionID));
    StreamWriteInt32(bloc, Variable);
    StreamWriteInt32(bloc, LQuest.Count());
    for (int i = 0; i < LQuest.Count(); ++i)
        StreamWriteInt32(bloc, LQuest.GetEntier(i));
    StreamWriteAnsiStr(bloc, FLegende);
    StreamWriteDouble(bloc, MinValue);
    StreamWriteDouble(bloc, MaxValue);
    StreamWriteInt32(bloc, PasGraduation);
    StreamWriteBool(bloc, AutoGraduation);
    StreamWriteBool(bloc, AffichageValeurPoint);
    FTraduction.SaveToStream(bloc);
    StreamWriteInt32(bloc, static_cast<qint32>(TriSur));
    StreamWriteInt32(bloc, NbMinidePersonne);
    StreamWriteInt32(bloc, NbDeDecimal);
    StreamWriteBool(bloc, IsCalculEnPourcent);
    StreamWriteBool(bloc, IsCacherSymbolePourCent);
    StreamWriteBool(bloc, IsShowRecordCount);
    StreamWriteInt32(Flx, static_cast<qint32>(bloc.Size()));
    Flx.Write(bloc.Memory(), bloc.Size());
}

void TObjtTriDouble::LoadFromStream(TStream& Flx)
{
    Clear();
    if (Flx.AtEnd())
        return;
    const qint32 taille = StreamReadInt32(Flx);
    // A size of zero or less stands for an empty series: the caller gets it as Clear left it, with
    // no error. Only a size larger than what remains in the stream throws.
    if (taille <= 0 || Flx.AtEnd())
        return;
    if (taille > Flx.Remaining())
        throw EReadError(SReadError);
    TMemoryStream bloc;
    bloc.SetSize(taille);
    // The whole block is taken from Flx at once, so the stream already stands at the next series,
    // however many of the fields below are present or understood.
    Flx.ReadBuffer(const_cast<char*>(bloc.Memory()), taille);
    bloc.SetPosition(0);
    LecteurChamps l(bloc);
    qint32 version = Version;
    l.Int(version);
    l.Enum(FonctionID);
    l.Int(Variable);
    qint32 n = 0;
    // The loop ends at the first failed read as well as at n, so a count that is too large stops
    // at the end of the block.
    if (l.Int(n)) {
        qint32 q = 0;
        for (qint32 i = 0; i < n && l.Int(q); ++i)
            LQuest.Add(q);
    }
    l.Ansi(FLegende);
    // The two layouts differ in width: bounds 0 and 20 take two 32-bit integers up to version 100
    // and two doubles above it. Reading the wrong kind would shift every later field. SaveToStream
    // writes version 200, hence doubles.
    if (version <= VersionBornesEntieres) {
        qint32 borne = 0;
        if (l.Int(borne))
            MinValue = borne;
        if (l.Int(borne))
            MaxValue = borne;
    } else {
        l.Double(MinValue);
        l.Double(MaxValue);
    }
    l.Int(PasGraduation);
    l.Bool(AutoGraduation);
    l.Bool(AffichageValeurPoint);
    // FTraduction reads from the block itself and not through l, so the check for remaining data
    // has to be made here.
    if (l.Reste())
        FTraduction.LoadFromStream(bloc);
    l.Enum(TriSur);
    l.Int(NbMinidePersonne);
    l.Int(NbDeDecimal);
    l.Bool(IsCalculEnPourcent);
    l.Bool(IsCacherSymbolePourCent);
    l.Bool(IsShowRecordCount);
}

// ---- cross tabulation ---------------------------------------------------------------------------

void TDVTriDouble::Init(const QString& Fld)
{
    TDVCstmTri::Init(Fld);
    LeTexte(STri);
    FLibelleATraduire = true;
    TypeDeGraphe = TTypeDeGraphe::tgNone;
    LProperty.Clear();
}

QString TDVTriDouble::GetTypeObjet() const
{
    return STri;
}

void TDVTriDouble::SaveStream(TStream& Flx)
{
    // The graph type and the number of series precede the series, each of which writes its own
    // size. LoadStream relies on this order.
    TDVCstmTri::SaveStream(Flx);
    StreamWriteInt32(Flx, static_cast<qint32>(TypeDeGraphe));
    StreamWriteInt32(Flx, LProperty.Count());
    for (int i = 0; i < LProperty.Count(); ++i)
        LProperty.Items(i)->SaveToStream(Flx);
}

void TDVTriDouble::LoadStream(TStream& Flx)
{
    TDVCstmTri::LoadStream(Flx);
    // Emptied before the count is read, so loading twice does not pile up series, and a stream
    // without a count leaves an empty list.
    LProperty.Clear();
    LecteurChamps l(Flx);
    l.Enum(TypeDeGraphe);
    qint32 n = 0;
    // A missing, zero or negative count ends the load normally. The bound below is four bytes a
    // series, the width of its size field: with 40 bytes left, 10 series are accepted and 11
    // throw.
    if (!l.Int(n) || n <= 0 || !l.Reste())
        return;
    // A series takes at least its size: more series than bytes is damage,
    // refused before anything is made.
    if (n > Flx.Remaining() / 4)
        throw EReadError(SReadError);
    for (qint32 i = 0; i < n; ++i) {
        // The unique_ptr holds the series until the list takes it, so it is freed if its load
        // throws; series added earlier stay in the list.
        auto serie = std::make_unique<TObjtTriDouble>(this);
        serie->LoadFromStream(Flx);
        LProperty.Add(std::move(serie));
    }
}

void TDVTriDouble::Actualise(TInfoObjetDV& IODV)
{
    TDVCstmTri::Actualise(IODV);
    if (!ChangementNumerotation(IODV))
        return;
    for (int s = 0; s < LProperty.Count(); ++s) {
        TObjtTriDouble* serie = LProperty.Items(s);
        // The guard keeps -1, the value for no variable, out of the renumbering. The entries of
        // LQuest are all passed on without such a test.
        if (serie->Variable > 0)
            serie->Variable = DecaleNoQuestion(serie->Variable, IODV);
        for (int i = 0; i < serie->LQuest.Count(); ++i)
            serie->LQuest.SetEntier(i, DecaleNoQuestion(serie->LQuest.GetEntier(i), IODV));
    }
}

int TDVTriDouble::ChangeLangueReference(qint32 LangueID)
{
    const int resultat = TDVCstmTri::ChangeLangueReference(LangueID);
    for (int s = 0; s < LProperty.Count(); ++s) {
        TObjtTriDouble* serie = LProperty.Items(s);
        // A series translated in the new reference language takes that text as its stored legend;
        // one without it keeps the legend it has. The result returned is the base class's alone.
        const int i = serie->Traduction().IndexOfLangueID(LangueID);
        if (i >= 0)
            serie->SetLegende(serie->Traduction().GetChaine(i));
    }
    return resultat;
}

TLObjLangue* TDVTriDouble::GetListeObjLangue()
{
    // The list is created on first use, then emptied and refilled at each call. It belongs to this
    // object and is given the addresses of translations living inside the series, so ask for it
    // again after the series change.
    if (!FListeLegendes)
        FListeLegendes = std::make_unique<TLObjLangue>();
    while (FListeLegendes->Count() > 0)
        FListeLegendes->Delete(0);
    IDocumentDV* document = DocumentDV();
    if (!document)
        return FListeLegendes.get();
    for (int s = 0; s < LProperty.Count(); ++s) {
        TObjtTriDouble* serie = LProperty.Items(s);
        // The stored legend is passed, not Legende(), which could already be a translation in the
        // active language.
        document->CheckTraduction(serie->Traduction(), serie->LegendeStockee());
        FListeLegendes->Add(&serie->Traduction());
    }
    return FListeLegendes.get();
}

void TDVTriDouble::GetHTML(TObject*, TStringList& TSL, bool)
{
    // For absolute index 12 the page receives [TRIDBL(12)].
    TSL.Add(Format(QStringLiteral("[TRIDBL(%d)]"), {AbsoluteIndex()}));
}

int TDVTriDouble::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                           bool InTableau, int& Index)
{
    if (TDVPageHTML* page = PageContenu(PHtm, IdxPHtm))
        GetHTML(Sender, page->CorpsHTML, InTableau);
    return Index;
}

void TDVTriDouble::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    // Needed for more than speed: on a self-copy, the Clear below would empty the very list about
    // to be read.
    if (&Source == this)
        return;
    TDVCstmTri::CopySource(Source, TypeCopie);
    // A source of another class passes on its base part only, and so does a copy limited to
    // tcAttrNotes.
    const auto* s = dynamic_cast<const TDVTriDouble*>(&Source);
    if (!s || TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    LProperty.Clear();
    TypeDeGraphe = s->TypeDeGraphe;
    for (int i = 0; i < s->LProperty.Count(); ++i) {
        // Each series is made anew with this object as owner. Assign leaves the owner alone, so
        // the copied legends are translated through the destination's document.
        auto serie = std::make_unique<TObjtTriDouble>(this);
        serie->Assign(*s->LProperty.Items(i));
        LProperty.Add(std::move(serie));
    }
}

// ---- flat tabulation ----------------------------------------------------------------------------

void TDVTriPLAT::Init(const QString& Fld)
{
    TDVCstmTri::Init(Fld);
    LeTexte(STriAPlat);
    // New elements start with one decimal, while LoadStream falls back to two for blocks lacking
    // the field. Changing this value therefore does not alter those older elements.
    NbDecimal = 1;
    TailleMaxLib = 70;
    TailleMaxHisto = 130;
    NoQuest = 0;
    Titre.clear();
    Couleur = 14666427;
    *FontTitre = TFont();
    // The font was just reset in place, not replaced, so a pointer to it stays good and no earlier
    // attribute survives beside the name, size and style set here.
    FontTitre->SetName(QStringLiteral("ARIAL"));
    FontTitre->SetSize(10);
    FontTitre->SetStyle(TFontStyle::fsBold);
    *FontValeurs = TFont();
    FontValeurs->SetName(QStringLiteral("ARIAL"));
    FontValeurs->SetSize(8);
    FontValeurs->SetStyle({});
    UsePourCent = false;
    Font->SetName(QStringLiteral("ARIAL"));
    Font->SetSize(10);
    Font->SetStyle({});
    FFontParDefaut = false;
    FPosition = true;
}

QString TDVTriPLAT::GetTypeObjet() const
{
    return STriAPlat;
}

void TDVTriPLAT::SaveStream(TStream& Flx)
{
    TDVCstmTri::SaveStream(Flx);
    // Positional like a series block. NbDecimal must stay after the older fields, since LoadStream
    // takes its absence as the sign of an older block.
    TMemoryStream bloc;
    StreamWriteInt32(bloc, NoQuest);
    StreamWriteInt32(bloc, static_cast<qint32>(Couleur));
    StreamWriteInt32(bloc, TailleMaxHisto);
    StreamWriteInt32(bloc, TailleMaxLib);
    StreamWriteAnsiStr(bloc, PoliceVersTexte(*FontValeurs));
    StreamWriteAnsiStr(bloc, PoliceVersTexte(*FontTitre));
    StreamWriteAnsiStr(bloc, Titre);
    StreamWriteBool(bloc, UsePourCent);
    StreamWriteBool(bloc, FPosition);
    StreamWriteInt32(bloc, NbDecimal);
    EcritBlocNiveau(Flx, bloc);
}

void TDVTriPLAT::LoadStream(TStream& Flx)
{
    TDVCstmTri::LoadStream(Flx);
    TMemoryStream bloc;
    // Without a block the fields keep their current values, normally those of Init.
    if (!LitBlocNiveau(Flx, bloc))
        return;
    LecteurChamps l(bloc);
    l.Int(NoQuest);
    qint32 couleur = 0;
    if (l.Int(couleur))
        Couleur = static_cast<TColor>(couleur);
    l.Int(TailleMaxHisto);
    l.Int(TailleMaxLib);
    l.Police(*FontValeurs);
    l.Police(*FontTitre);
    l.Ansi(Titre);
    l.Bool(UsePourCent);
    l.Bool(FPosition);
    // Blocks written before the decimals were stored showed two of them.
    if (!l.Int(NbDecimal))
        NbDecimal = 2;
}

void TDVTriPLAT::Actualise(TInfoObjetDV& IODV)
{
    TDVCstmTri::Actualise(IODV);
    // Unlike the series' Variable, the number is passed on in every case, 0 included.
    NoQuest = DecaleNoQuestion(NoQuest, IODV);
}

int TDVTriPLAT::GetHTML2(TObject*, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*, bool,
                         int& Index)
{
    if (TDVPageHTML* page = PageContenu(PHtm, IdxPHtm))
        page->CorpsHTML.Add(Format(QStringLiteral("[TRIPLAT(%d)]"), {AbsoluteIndex()}));
    return Index;
}

void TDVTriPLAT::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TDVCstmTri::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVTriPLAT*>(&Source);
    if (!s || TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    // The fonts below are copied by content through their pointers, so each element keeps a TFont
    // of its own and later changes to one do not reach the other.
    NoQuest = s->NoQuest;
    Couleur = s->Couleur;
    TailleMaxHisto = s->TailleMaxHisto;
    TailleMaxLib = s->TailleMaxLib;
    *FontValeurs = *s->FontValeurs;
    *FontTitre = *s->FontTitre;
    Titre = s->Titre;
    UsePourCent = s->UsePourCent;
    FPosition = s->FPosition;
    NbDecimal = s->NbDecimal;
}
