// The answer-bearing level's block of the element record.
#include "survey/model/tobjetdvbase.h"

#include "base/streamio.h"
#include "base/trd_dv_ltag.h"
#include "platform/tmemorystream.h"
#include "survey/model/tdvreglecalculscore.h"
#include "survey/model/tvultarmultimedia.h"

namespace {

// Documents up to this version have no block at this level.
constexpr double VersionSansBloc = 2.3;

} // namespace

void TObjetDVBase::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    if (GetVersion() <= VersionSansBloc)
        return;
    TMemoryStream b;
    FVultarMultimedia->SaveToStream(b);
    StreamWriteBool(b, FViewRepNonValide);
    StreamWriteBool(b, FStopOnQuestion);
    StreamWriteInt32(b, FNbRepToAlea);
    StreamWriteBool(b, FFctExclude);
    StreamWriteBool(b, FFctOnly);
    StreamWriteBool(b, FFctConc);
    StreamWriteBool(b, FFctAlea);
    StreamWriteInt32(b, FFctQuestions->Count());
    for (qint32 question : *FFctQuestions)
        StreamWriteInt32(b, question);
    StreamWriteAnsiStr(b, fChampPublipostage);
    StreamWriteBool(b, FUseTexteUnite);
    StreamWriteUnicodeStr(b, FTexteUnite);
    StreamWriteByte(b, static_cast<quint8>(FEmplacementTexteUnite));
    StreamWriteBool(b, FUseFichierScoresTexte);
    StreamWriteAnsiStr(b, FFichierScoresTexte);
    FRegleCalculScore->SaveToStream(b);
    StreamWriteBool(b, FUseRegleCalculScoreParDefaut);
    FTradUnite.SaveToStream(b);
    StreamWriteBool(b, FIsFctFormule);
    StreamWriteUnicodeStr(b, FFctFormule);
    StreamWriteUnicodeStr(b, FLibelleCourt);
    FTradLibelleCourt.SaveToStream(b);
    StreamWriteByte(b, static_cast<quint8>(FUniteEcartYApresLibelle));
    StreamWriteBool(b, FSaisieAnytime);
    StreamWriteBool(b, FLTags != nullptr);
    if (FLTags)
        FLTags->SaveToStream(b);
    EcritProprietesVultar(b);
    EcritBlocNiveau(Flx, b);
}

void TObjetDVBase::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    if (GetVersion() <= VersionSansBloc)
        return;
    TMemoryStream b;
    LitBlocNiveau(Flx, b);
    LitBloc(b);
}

// Each field only while the block has bytes left; the property objects read
// nothing at its end.
void TObjetDVBase::LitBloc(TStream& b)
{
    FVultarMultimedia->LoadFromStream(b);
    if (!b.AtEnd())
        FViewRepNonValide = StreamReadBool(b);
    if (!b.AtEnd())
        FStopOnQuestion = StreamReadBool(b);
    if (!b.AtEnd())
        FNbRepToAlea = StreamReadInt32(b);
    if (!b.AtEnd())
        FFctExclude = StreamReadBool(b);
    if (!b.AtEnd())
        FFctOnly = StreamReadBool(b);
    if (!b.AtEnd())
        FFctConc = StreamReadBool(b);
    if (!b.AtEnd())
        FFctAlea = StreamReadBool(b);
    if (!b.AtEnd()) {
        FFctQuestions->Clear();
        const qint32 nombre = StreamReadInt32(b);
        // A damaged count stops at the end of the block.
        for (qint32 i = 0; i < nombre && !b.AtEnd(); ++i)
            FFctQuestions->Add(StreamReadInt32(b));
    }
    if (!b.AtEnd())
        StreamReadAnsiStr(b, fChampPublipostage);
    if (!b.AtEnd())
        FUseTexteUnite = StreamReadBool(b);
    if (!b.AtEnd()) {
        // Older documents held the unit in the ANSI code page.
        if (GetVersionMineur() < 102)
            StreamReadAnsiStr(b, FTexteUnite);
        else
            StreamReadUnicodeStr(b, FTexteUnite);
    }
    if (!b.AtEnd())
        FEmplacementTexteUnite = static_cast<TTypeEmplacementTexte>(StreamReadByte(b));
    if (!b.AtEnd())
        FUseFichierScoresTexte = StreamReadBool(b);
    if (!b.AtEnd())
        StreamReadAnsiStr(b, FFichierScoresTexte);
    FRegleCalculScore->LoadFromStream(b);
    if (!b.AtEnd())
        FUseRegleCalculScoreParDefaut = StreamReadBool(b);
    FTradUnite.SetLoadEnWideString(true);
    FTradUnite.LoadFromStream(b);
    if (!b.AtEnd())
        FIsFctFormule = StreamReadBool(b);
    if (!b.AtEnd())
        StreamReadUnicodeStr(b, FFctFormule);
    if (!b.AtEnd())
        StreamReadUnicodeStr(b, FLibelleCourt);
    FTradLibelleCourt.LoadFromStream(b);
    // A block without this field counts the gap after the label in lines.
    FUniteEcartYApresLibelle =
        !b.AtEnd() ? static_cast<TTypeUniteEcartY>(StreamReadByte(b)) : TTypeUniteEcartY::tueNbLigne;
    if (!b.AtEnd())
        FSaisieAnytime = StreamReadBool(b);
    const bool avecTags = !b.AtEnd() && StreamReadBool(b);
    FLTags.reset();
    if (avecTags)
        Tags().LoadFromStream(b);
    LitProprietesVultar(b);
}

// Behind the tags: entries of a short-string name, an int32 size and that
// many bytes. A block that ends at the tags has none; bytes that do not
// form an entry are kept as they are.
void TObjetDVBase::LitProprietesVultar(TStream& b)
{
    FProprietesVultar.clear();
    FResteBloc.clear();
    while (!b.AtEnd()) {
        const qint64 debut = b.Position();
        const quint8 longueur = StreamReadByte(b);
        if (longueur == 0 || b.Remaining() < qint64(longueur) + 4) {
            b.SetPosition(debut);
            break;
        }
        QByteArray nom(longueur, '\0');
        b.ReadBuffer(nom.data(), longueur);
        const qint32 taille = StreamReadInt32(b);
        if (taille < 0 || taille > b.Remaining()) {
            b.SetPosition(debut);
            break;
        }
        QByteArray valeur(taille, '\0');
        if (taille > 0)
            b.ReadBuffer(valeur.data(), taille);
        FProprietesVultar.emplace_back(nom, valeur);
    }
    if (!b.AtEnd()) {
        FResteBloc.resize(b.Remaining());
        b.ReadBuffer(FResteBloc.data(), FResteBloc.size());
    }
}

void TObjetDVBase::EcritProprietesVultar(TStream& b) const
{
    for (const auto& [nom, valeur] : FProprietesVultar) {
        StreamWriteByte(b, static_cast<quint8>(nom.size()));
        b.WriteBuffer(nom.constData(), nom.size());
        StreamWriteInt32(b, static_cast<qint32>(valeur.size()));
        if (!valeur.isEmpty())
            b.WriteBuffer(valeur.constData(), valeur.size());
    }
    if (!FResteBloc.isEmpty())
        b.WriteBuffer(FResteBloc.constData(), FResteBloc.size());
}
