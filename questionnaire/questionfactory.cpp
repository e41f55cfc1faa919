/*
 * Turns a type code into an empty question through one table of 256 makers, a slot for each value
 * of a byte. Lookups and registrations share that table, so a registration changes what later
 * creations return. CreateQuestion gives null for an empty slot; the stream variant builds on it
 * and replaces that null with a question carrying the unknown code.
 */
#include "questionnaire/questionfactory.h"

#include "platform/tobject.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarguid.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarinconnu.h"
#include "questionnaire/tvultarlistmetadata.h"
#include "questionnaire/tvultarmemotext.h"
#include "questionnaire/tvultarmetadata.h"
#include "questionnaire/tvultarprog.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarqualieclate.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarssquest.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/tvultarvarclef.h"
#include "questionnaire/tvultarwidetext.h"

#include <array>

namespace {
template <class T> std::unique_ptr<TVultarQuestion> Make()
{
    return New<T>();
}

// Built on the first call, so a registration made while other statics are still being initialised
// finds the rows already there and is not overwritten by them later. Slots without a row hold an
// empty function, which CreateQuestion tests before calling.
std::array<TQuestionMaker, 256>& Table()
{
    static std::array<TQuestionMaker, 256> table = [] {
        std::array<TQuestionMaker, 256> t;
        // One row per class of the question family: a class added to the
        // library adds its row here.
        t[TypeQ::Quali] = Make<TvultarQuali>;
        t[TypeQ::Quanti] = Make<TvultarQuanti>;
        t[TypeQ::Texte] = Make<TvultarTexte>;
        t[TypeQ::Prog] = Make<TvultarProg>;
        t[TypeQ::WideText] = Make<TVultarWideText>;
        t[TypeQ::MemoText] = Make<TVultarMemoText>;
        t[TypeQ::Guid] = Make<TVultarGUID>;
        t[TypeQ::MetaData] = Make<TVultarMetaData>;
        t[TypeQ::ListMetaData] = Make<TVultarListMetaData>;
        t[TypeQ::VarClef] = Make<TvultarVarClef>;
        t[TypeQ::Date] = Make<TvultarDate>;
        t[TypeQ::Calcul] = Make<TvultarCalcul>;
        t[TypeQ::Heure] = Make<TvultarHeure>;
        t[TypeQ::SsQuest] = Make<TvultarSsQuest>;
        t[TypeQ::QualiEclate] = Make<TVultarQualiEclate>;
        return t;
    }();
    return table;
}
} // namespace

void RegisterQuestionClass(quint8 typeCode, TQuestionMaker maker)
{
    Table()[typeCode] = std::move(maker);
}

std::unique_ptr<TVultarQuestion> CreateQuestion(quint8 typeCode)
{
    const TQuestionMaker& maker = Table()[typeCode];
    return maker ? maker() : nullptr;
}

std::unique_ptr<TVultarQuestion> CreateQuestionFromStreamCode(qint32 typeCode)
{
    // Higher bytes are ignored: 258 (0x102) gives 2, the code of Quanti, and -1 gives 255, that of
    // QualiEclate.
    const auto code = quint8(typeCode & 0xFF);
    if (auto q = CreateQuestion(code))
        return q;
    auto inconnu = New<TVultarInconnu>();
    inconnu->SetTypeQuestion(code);
    return inconnu;
}
