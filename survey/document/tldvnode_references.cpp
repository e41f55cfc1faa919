// The references the elements hold (formulas, jumps, display conditions, a
// transition screen's next screen) between the document's numbering and
// its classic questionnaire's: given in the document's by the conversion,
// read in the questionnaire's by data entry.
#include "platform/winpath.h"
#include "questionnaire/tvultarparam.h"
#include "questionnaire/tvultarquestion.h"
#include "questionnaire/tvultarvarclef.h"
#include "survey/document/tldvnode.h"
#include "survey/document/traductionreferences.h"
#include "survey/model/tdvquestionconservee.h"
#include "survey/model/tobjetdv.h"

#include <QSet>
#include <QStringList>

namespace {

QString TitreReference(const TVultarQuestion* q)
{
    if (!q)
        return QString();
    QString titre = q->FTitre.Text();
    titre.remove(QLatin1Char('\r'));
    titre.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return titre.trimmed();
}

// "la question 3 « Age »", with the sub-questionnaire's file when the
// question is one of its own.
QString QuestionNommee(const TTraductionReferences& t, const TVultarQuestion* q, const QString& Fichier)
{
    QString texte = QStringLiteral("la question %1 « %2 »").arg(t.Ecrans().Ecran(q)).arg(TitreReference(q));
    if (!Fichier.isEmpty())
        texte += QStringLiteral(" du sous-questionnaire %1").arg(Fichier);
    return texte;
}

// Where a jump to a question without element leads in the document.
QString DestinationSaut(const TTraductionReferences& t, qint32 Suivant, const QString& Fichier)
{
    const TVultarQuestion* q =
        Suivant > 0 ? t.Ecrans().Question(t.VersQuestionnaire(Suivant).Numero) : nullptr;
    return q ? QStringLiteral("à ") + QuestionNommee(t, q, Fichier)
             : QStringLiteral("à la fin du questionnaire");
}

QString TexteReferenceLaissee(const TTraductionReferences& t, const TVultarQuestion* Source,
                              const TReferenceLaissee& r, const QString& Fichier)
{
    using G = TReferenceLaissee::Genre;
    const QString source = QuestionNommee(t, Source, Fichier);
    const QString cible = QuestionNommee(t, r.Question, Fichier);
    switch (r.genre) {
    case G::Formule:
        return QStringLiteral("la formule de %1 lit %2 : elle n'est pas calculée dans les pages.")
            .arg(source, cible);
    case G::Condition:
        return QStringLiteral("la condition d'affichage de %1 lit %2 : les pages ne la lisent pas.")
            .arg(source, cible);
    case G::Saut:
        return QStringLiteral("le saut de %1 vers %2 mène dans le document %3.")
            .arg(source, cible, DestinationSaut(t, r.Suivant, Fichier));
    case G::SautReponse:
        return QStringLiteral("le saut de la réponse %1 de %2 vers %3 mène dans le document %4.")
            .arg(r.Reponse)
            .arg(source, cible, DestinationSaut(t, r.Suivant, Fichier));
    case G::SuiteCondition:
        return QStringLiteral("la condition d'affichage de %1 reprend à %2 : dans le document, %3.")
            .arg(source, cible, DestinationSaut(t, r.Suivant, Fichier));
    case G::SuiteEcran:
        return QStringLiteral("l'écran %1 mène à %2 : dans le document, %3.")
            .arg(source.mid(QStringLiteral("la question ").size()), cible,
                 r.Suivant > 0 ? DestinationSaut(t, r.Suivant, Fichier)
                               : QStringLiteral("à la question qui le suit"));
    }
    return QString();
}

} // namespace

void TLDVNode::TraduitReferencesConversion(std::vector<std::unique_ptr<NiveauConversion>>& Niveaux)
{
    QStringList questions;  // the questions without element, as named
    QStringList references; // what names them
    for (const std::unique_ptr<NiveauConversion>& niveau : Niveaux) {
        if (!niveau->Prm)
            continue;
        QHash<const TVultarQuestion*, qint32> numeros;
        for (const auto& [q, e] : niveau->Faits)
            if (e && e->NoVulQuestion() > 0 && !numeros.contains(q))
                numeros.insert(q, e->NoVulQuestion());
        TNumerotationEcrans ecrans = TNumerotationEcrans::De(*niveau->Prm);
        // A sub-questionnaire's block numbers its key variable 1, before its
        // first element.
        if (niveau->Bloc && !ecrans.Affichage().empty()) {
            const TVultarQuestion* premiere = ecrans.Affichage().front();
            if (dynamic_cast<const TvultarVarClef*>(premiere) && numeros.value(premiere, -1) <= 0)
                numeros.insert(premiere, 1);
        }
        const TTraductionReferences traduction(std::move(ecrans), std::move(numeros));
        const QString fichier = niveau->Bloc ? ExtractFileName(niveau->Prm->GetNomFichier()) : QString();

        // Each element takes its references translated from the question it
        // was made from (a text widened by its continuations: its own).
        QSet<const TObjetDV*> traduits;
        QSet<const TVultarQuestion*> nommees;
        for (const auto& [q, e] : niveau->Faits) {
            if (!e || traduits.contains(e) || dynamic_cast<const TDVQuestionConservee*>(e))
                continue;
            traduits.insert(e);
            auto* element = const_cast<TObjetDV*>(e);
            QList<TReferenceLaissee> laissees;
            TReferencesQuestion::DElement(*element)
                .Traduites(traduction.SensAutre(), &laissees)
                .DansElement(*element);
            for (const TReferenceLaissee& r : laissees) {
                nommees.insert(r.Question);
                references << TexteReferenceLaissee(traduction, q, r, fichier);
            }
        }
        for (const auto& [q, e] : niveau->Faits) {
            if (e || traduction.NumeroDe(q) > 0)
                continue;
            // A key variable goes without a word, unless something names it.
            const bool clef = dynamic_cast<const TvultarVarClef*>(q) != nullptr;
            if (clef && !nommees.contains(q))
                continue;
            QString texte = QuestionNommee(traduction, q, fichier);
            texte[0] = texte[0].toUpper();
            questions << texte + QStringLiteral(" : ") +
                             (clef ? QStringLiteral("variable clef (%1)").arg(q->ClassName())
                                   : QStringLiteral(
                                         "le type de question Vultar n'est pas géré ou inconnu. (%1)")
                                         .arg(q->ClassName()));
        }
    }
    if (questions.isEmpty())
        return;
    QString message =
        questions.size() == 1
            ? QStringLiteral("Une question du questionnaire n'a pas d'élément dans le document : "
                             "les pages ne la montrent pas et ne la lisent pas.")
            : QStringLiteral("%1 questions du questionnaire n'ont pas d'élément dans le document : "
                             "les pages ne les montrent pas et ne les lisent pas.")
                  .arg(questions.size());
    for (const QString& q : questions)
        message += QStringLiteral("\n") + q;
    for (QString r : references) {
        r[0] = r[0].toUpper();
        message += QStringLiteral("\n") + r;
    }
    FMessageConversion = message;
}

// ---- reading the references in data entry's numbering ---------------------------------------

namespace {

TTraductionReferences TraductionQuestionnaire(TvultarParam& Prm,
                                              const QHash<const TVultarQuestion*, qint32>& Numeros)
{
    return TTraductionReferences(TNumerotationEcrans::De(Prm), Numeros);
}

} // namespace

qint32 TLDVNode::EcranDeReference(TvultarParam& Prm, qint32 Reference) const
{
    if (!FReferencesDocument || Reference <= 0)
        return Reference;
    CorrespondanceQuestions(Prm, nullptr);
    return TraductionQuestionnaire(Prm, FCorrespondanceNumeros).VersQuestionnaire(Reference).Numero;
}

qint32 TLDVNode::SautDeReference(TvultarParam& Prm, qint32 Reference) const
{
    if (!FReferencesDocument || Reference <= 0 || Reference >= SautFinQuestionnaire)
        return Reference;
    const qint32 ecran = EcranDeReference(Prm, Reference);
    return ecran > 0 ? ecran : SautFinQuestionnaire;
}

QString TLDVNode::FormuleDeReferences(TvultarParam& Prm, const QString& Formule,
                                      const QString& Prefixes) const
{
    if (!FReferencesDocument || Formule.isEmpty())
        return Formule;
    CorrespondanceQuestions(Prm, nullptr);
    const TTraductionReferences traduction = TraductionQuestionnaire(Prm, FCorrespondanceNumeros);
    return TraduitFormuleReferences(Formule, Prefixes, traduction.SensQuestionnaire());
}
