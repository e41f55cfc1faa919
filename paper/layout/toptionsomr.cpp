/*
 * Holds the default values of the options and moves them to and from a length-prefixed block,
 * which can also stand alone in a file behind a three-integer header. The block carries no field
 * names or version: `SaveToStream` and `LoadFromStream` must list the same fields in the same
 * order, and a new field can only go at the end. The file methods wrap the stream methods and add
 * nothing to the block itself.
 */
#include "paper/layout/toptionsomr.h"

#include "base/fontfunctions.h"
#include "base/streamframing.h"
#include "base/streamio.h"
#include "base/tfluxgene.h"
#include "platform/exception.h"
#include "platform/tfilestream.h"
#include "platform/tmemorystream.h"

namespace {

// First two integers of the options file; readers do not check them.
constexpr qint32 kEnteteFichier = 210;

// A font is stored as a single short string, the text that `PoliceVersTexte` made of it on saving.
void LitPolice(TStream& flx, TFont& police)
{
    QString texte;
    StreamReadShortStr(flx, texte);
    TexteVersPolice(police, texte);
}

} // namespace

TOptionsOMR::TOptionsOMR()
{
    Clear();
}

void TOptionsOMR::Clear()
{
    ActiverTraduction = false;
    ForceTailleCoche = true;
    TexteCoche = QStringLiteral("J");
    // Goes with `TexteCoche`: the letter gives the intended box symbol only in this font.
    FontCoche = TFont(QStringLiteral("Wingdings"), 12);
    FLangues.Clear();
    FFormeCoches = TFormeCoches::fcRect;
    NbTetes = 40;
    ImpPaysage = false;
    RectoVerso = true;
    TabTailleCol = 3;
    DecalRep = 0;
    IncY = 400;
    DecalRub = 0;
    DecalCol = 0;
    DecalQuest = 0;
    CouleurRectAUR = 0;
    // A4 upright, 210 by 297 mm.
    LargeurPage = 21000;
    HauteurPage = 29700;
    AugDessinBase = true;
    EspaceInterQuestionY = 500;
    PresentationDesCoches = 0;
    ImageCoche.clear();
    PoliceQues = TFont(QStringLiteral("Arial"), 10, TFontStyle::fsBold, clBlack);
    PoliceRep = TFont(QStringLiteral("Arial"), 10, {}, clBlack);
    PoliceColonnes = TFont(QStringLiteral("Arial"), 7, {}, clBlack);
    PoliceRubriques = TFont(QStringLiteral("Arial"), 8, {}, clBlack);
}

void TOptionsOMR::SaveToStream(TStream& Flx) const
{
    // The fields go to memory first because their length has to be written ahead of them.
    TMemoryStream bloc;
    StreamWriteShortStr(bloc, PoliceVersTexte(PoliceQues));
    StreamWriteShortStr(bloc, PoliceVersTexte(PoliceRep));
    StreamWriteShortStr(bloc, PoliceVersTexte(PoliceColonnes));
    StreamWriteInt32(bloc, CouleurRectAUR);
    StreamWriteInt32(bloc, DecalQuest);
    StreamWriteInt32(bloc, DecalRep);
    StreamWriteInt32(bloc, DecalCol);
    StreamWriteBool(bloc, RectoVerso);
    StreamWriteInt32(bloc, IncY);
    StreamWriteInt32(bloc, TabTailleCol);
    FLangues.SaveToStream(bloc);
    StreamWriteShortStr(bloc, PoliceVersTexte(PoliceRubriques));
    // The shape is stored by its number, fcCarre as 3 for instance, so the enumerators must keep
    // their order for saved files to read the same.
    StreamWriteInt32(bloc, static_cast<qint32>(FFormeCoches));
    StreamWriteInt32(bloc, DecalRub);
    StreamWriteInt32(bloc, NbTetes);
    StreamWriteInt32(bloc, TabHautLgn);
    StreamWriteInt32(bloc, IncX);
    StreamWriteBool(bloc, ImpPaysage);
    StreamWriteInt32(bloc, LargeurPage);
    StreamWriteInt32(bloc, HauteurPage);
    StreamWriteBool(bloc, AugDessinBase);
    StreamWriteInt32(bloc, EspaceInterQuestionY);
    StreamWriteInt32(bloc, PresentationDesCoches);
    StreamWriteAnsiStr(bloc, ImageCoche);
    StreamWriteBool(bloc, ActiverTraduction);
    StreamWriteBool(bloc, ForceTailleCoche);
    StreamWriteAnsiStr(bloc, TexteCoche);
    StreamWriteShortStr(bloc, PoliceVersTexte(FontCoche));
    WriteSubBlock(Flx, bloc);
}

// Loads over the current values without calling `Clear`. A block that ends after NbTetes leaves
// TabHautLgn and the fields that follow as they were, so a reused object keeps its former settings
// there, not the defaults.
void TOptionsOMR::LoadFromStream(TStream& Flx)
{
    if (Flx.AtEnd())
        return;
    TMemoryStream b;
    ReadSubBlock(Flx, b);
    // Each step reads one field while the block has bytes left.
    const auto entier = [&b](qint32& v) {
        if (!b.AtEnd())
            v = StreamReadInt32(b);
    };
    const auto booleen = [&b](bool& v) {
        if (!b.AtEnd())
            v = StreamReadBool(b);
    };
    const auto police = [&b](TFont& f) {
        if (!b.AtEnd())
            LitPolice(b, f);
    };
    const auto texte = [&b](QString& t) {
        if (!b.AtEnd())
            StreamReadAnsiStr(b, t);
    };
    police(PoliceQues);
    police(PoliceRep);
    police(PoliceColonnes);
    entier(CouleurRectAUR);
    entier(DecalQuest);
    entier(DecalRep);
    entier(DecalCol);
    booleen(RectoVerso);
    entier(IncY);
    entier(TabTailleCol);
    if (!b.AtEnd())
        FLangues.LoadFromStream(b);
    police(PoliceRubriques);
    // Starts from the current shape, so that a block ending before this field leaves it unchanged.
    qint32 forme = static_cast<qint32>(FFormeCoches);
    entier(forme);
    FFormeCoches = static_cast<TFormeCoches>(forme);
    entier(DecalRub);
    entier(NbTetes);
    entier(TabHautLgn);
    entier(IncX);
    booleen(ImpPaysage);
    entier(LargeurPage);
    entier(HauteurPage);
    booleen(AugDessinBase);
    entier(EspaceInterQuestionY);
    entier(PresentationDesCoches);
    texte(ImageCoche);
    booleen(ActiverTraduction);
    booleen(ForceTailleCoche);
    texte(TexteCoche);
    police(FontCoche);
}

void TOptionsOMR::SaveToFile(const QString& FileName)
{
    TMemoryStream bloc;
    SaveToStream(bloc);
    TFluxGene flux(FileName, true);
    flux.WriteInteger(kEnteteFichier);
    flux.WriteInteger(0);
    // This size counts the block's own length prefix: 300 bytes of fields give 300 inside the
    // block and 304 here.
    flux.WriteInteger(static_cast<qint32>(bloc.Size()));
    bloc.SaveToStream(flux);
    flux.Valide();
    Fichier = FileName;
}

void TOptionsOMR::LoadFromFile(const QString& FileName)
{
    TFileStream fichier(FileName, TFileStream::fmOpenRead);
    StreamReadInt32(fichier);
    StreamReadInt32(fichier);
    const qint32 taille = StreamReadInt32(fichier);
    // Checked before copying, so a size larger than what is left of the file raises and leaves the
    // options and Fichier untouched.
    if (taille > fichier.Remaining())
        throw EReadError(SReadError);
    TMemoryStream bloc;
    // A size of zero or less leaves the block empty; `LoadFromStream` then returns at once and the
    // options stay as they are.
    if (taille > 0)
        bloc.CopyFrom(fichier, taille);
    // Copying leaves the position at the end, where `LoadFromStream` would find nothing to read.
    bloc.SetPosition(0);
    LoadFromStream(bloc);
    Fichier = FileName;
}
