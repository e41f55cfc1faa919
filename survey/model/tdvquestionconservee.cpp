#include "survey/model/tdvquestionconservee.h"

#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "platform/tstringlist.h"
#include "questionnaire/questionfactory.h"
#include "questionnaire/stxlecteur.h"
#include "questionnaire/tgrosarray.h"
#include "questionnaire/tstx.h"
#include "questionnaire/tstxcalcule.h"
#include "questionnaire/tstxgroupe.h"
#include "questionnaire/tstxowner.h"
#include "questionnaire/tstxquota.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultarquestion.h"
#include "survey/model/tdvreponse.h"

namespace {

// The syntax lines of the one kept question go back to it, attached the
// way the questionnaire attaches them when it reads its file.
class TStxQuestionSeule : public TStxOwner
{
public:
    explicit TStxQuestionSeule(TVultarQuestion& Question) : FQuestion(Question) {}
    int NbQuestionsStx() const override { return 1; }
    void AttacherStx(int, std::unique_ptr<TStx> item) override
    {
        if (!item)
            return;
        if (auto* calcul = dynamic_cast<TvultarCalcul*>(&FQuestion))
            if (auto* stx = dynamic_cast<const TStxCalcule*>(item.get()))
                calcul->SetNbDecimal(stx->NbDecimal);
        const qint32 reponse = item->NumReponse;
        FQuestion.AjouteStx(reponse, std::move(item));
    }
    void AjouterRotation(std::unique_ptr<TStxGroupe>) override {}
    void AjouterQuotaDyn(std::unique_ptr<TStxQuota>) override {}
    void SetImageFond(const QString&) override {}
    void GarderLigne(const QString&) override {}

private:
    TVultarQuestion& FQuestion;
};

} // namespace

void TDVQuestionConservee::SaveStream(TStream& Flx)
{
    TObjetDVBase::SaveStream(Flx);
    TMemoryStream b;
    StreamWriteInt32(b, qint32(FDefinition.size()));
    b.WriteBuffer(FDefinition.constData(), FDefinition.size());
    StreamWriteStrings(b, FSyntaxe);
    StreamWriteUnicodeStr(b, FMotif);
    StreamWriteByte(b, FVersionAncienne);
    StreamWriteInt32(b, qint32(FAncien.size()));
    b.WriteBuffer(FAncien.constData(), FAncien.size());
    if (FAvecEditablesLus) {
        const Editables& e = FEditablesLus;
        StreamWriteStrings(b, e.aide);
        StreamWriteUnicodeStr(b, e.info);
        StreamWriteUnicodeStr(b, e.court);
        StreamWriteInt32(b, e.renvoi);
        StreamWriteStrings(b, e.commentaires);
        StreamWriteStrings(b, e.correction);
        StreamWriteStrings(b, e.libelles);
        StreamWriteStrings(b, e.courts);
    }
    EcritBlocNiveau(Flx, b);
}

void TDVQuestionConservee::LoadStream(TStream& Flx)
{
    TObjetDVBase::LoadStream(Flx);
    TMemoryStream b;
    if (!LitBlocNiveau(Flx, b))
        return;
    const qint32 taille = StreamReadInt32(b);
    if (taille > 0 && taille <= b.Remaining()) {
        FDefinition.resize(taille);
        b.ReadBuffer(FDefinition.data(), taille);
    }
    if (!b.AtEnd())
        StreamReadStrings(b, FSyntaxe);
    if (!b.AtEnd())
        StreamReadUnicodeStr(b, FMotif);
    if (b.Remaining() >= 5) {
        FVersionAncienne = StreamReadByte(b);
        const qint32 ancien = StreamReadInt32(b);
        if (ancien > 0 && ancien <= b.Remaining() && ancien < TGrosArray::Taille) {
            FAncien.resize(ancien);
            b.ReadBuffer(FAncien.data(), ancien);
        }
    }
    if (b.AtEnd()) {
        // Saved before the element remembered what it held: that is what
        // it takes from the kept question, so that every edit made since
        // the conversion, in this run or an earlier one, is still told
        // from the question as it was kept, and written.
        RetientEditablesDeLaQuestion();
        return;
    }
    Editables e;
    StreamReadStrings(b, e.aide);
    StreamReadUnicodeStr(b, e.info);
    StreamReadUnicodeStr(b, e.court);
    e.renvoi = StreamReadInt32(b);
    StreamReadStrings(b, e.commentaires);
    StreamReadStrings(b, e.correction);
    StreamReadStrings(b, e.libelles);
    StreamReadStrings(b, e.courts);
    FEditablesLus = e;
    FAvecEditablesLus = true;
}

void TDVQuestionConservee::RetientEditablesDeLaQuestion()
{
    std::unique_ptr<TVultarQuestion> question = QuestionLue();
    if (!question)
        return;
    // An element of its own takes the question the way this one took it at
    // the conversion, answers included, and says what it then held.
    std::unique_ptr<TDVQuestionConservee> temoin = CreateObjetDV<TDVQuestionConservee>(FOwner, QString());
    temoin->TObjetDVBase::SetVultarQuestion(question.get());
    FEditablesLus = temoin->EditablesActuels();
    FAvecEditablesLus = true;
}

QString TDVQuestionConservee::GetTypeObjet() const
{
    return QStringLiteral("Question conservée");
}

QString TDVQuestionConservee::ClasseConservee() const
{
    std::unique_ptr<TVultarQuestion> question(GetVultarQuestion());
    return question ? question->ClassName() : QString();
}

QByteArray TDVQuestionConservee::Empreinte() const
{
    std::unique_ptr<TVultarQuestion> question(GetVultarQuestion());
    if (!question)
        return QByteArray();
    // A question of the old layout has no identifier, and writing it would
    // make a new one each time: the element's own stands for it.
    if (question->IdQuestionLu().D1 == 0)
        question->SetIdQuestion(FObjetID);
    TMemoryStream flux;
    question->SaveToStream(flux);
    QByteArray e = flux.Data();
    e += '\0' + FSyntaxe.join(u'\n').toUtf8() + '\0' + FAncien;
    e += '\0' + QByteArray::number(FNumeroUniqueDeQuestion);
    return e;
}

void TDVQuestionConservee::SetElementMontre(std::unique_ptr<TObjetDV> Element, const QByteArray& Empreinte)
{
    if (FMontre)
        FMontresAnciens.push_back(std::move(FMontre));
    FMontre = std::move(Element);
    FEmpreinteMontre = Empreinte;
}

std::unique_ptr<TVultarQuestion> TDVQuestionConservee::QuestionLue() const
{
    std::unique_ptr<TVultarQuestion> question;
    if (!FAncien.isEmpty()) {
        TGrosArray tampon;
        tampon.Write(1, FAncien.constData(), FAncien.size());
        const quint8 type = FVersionAncienne <= 5 ? tampon.Byte(6) : tampon.Byte(7);
        question = CreateQuestion(type);
        if (question)
            question->Create(type, FVersionAncienne, &tampon, nullptr);
    }
    if (!question) {
        if (FDefinition.size() < 4)
            return nullptr;
        TMemoryStream flux(FDefinition);
        question = CreateQuestionFromStreamCode(StreamReadInt32(flux));
        if (!question)
            return nullptr;
        question->LoadFromStream(flux);
        // A numeric question fixes its cell when it reads its definition,
        // from the questionnaire it belongs to; read alone it would take the
        // newer cell whatever the file it goes back to.
        if (dynamic_cast<TvultarQuanti*>(question.get()))
            question->SetTailleQuestion(0);
    }
    TStringList lignes;
    lignes.Assign(FSyntaxe);
    TStxQuestionSeule proprietaire(*question);
    StxLecteur::AnalyserLignes(lignes, proprietaire);
    // The document's theme and table marks frame the question, as they
    // frame every other one.
    question->TypeTheme = 0;
    question->TypeTableau = 0;
    question->FTheme.Clear();
    question->FTableau.Clear();
    question->NumeroUnique = FNumeroUniqueDeQuestion;
    return question;
}

TVultarQuestion* TDVQuestionConservee::GetVultarQuestion() const
{
    std::unique_ptr<TVultarQuestion> question = QuestionLue();
    if (!question)
        return nullptr;
    AppliqueEditions(*question);
    return question.release();
}

namespace {

QList<const TDVReponse*> ReponsesDe(const TObjetDV& Question)
{
    QList<const TDVReponse*> reponses;
    for (int i = 0; i < Question.Count(); ++i)
        if (const auto* r = dynamic_cast<const TDVReponse*>(Question.Fils(i)))
            reponses.append(r);
    return reponses;
}

// Texts are stored trimmed: blanks at either end change nothing.
bool Differe(const QString& a, const QString& b)
{
    return TrimCtl(a) != TrimCtl(b);
}

bool Differe(const QStringList& a, const QStringList& b)
{
    if (a.size() != b.size())
        return true;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (Differe(a.at(i), b.at(i)))
            return true;
    return false;
}

} // namespace

TDVQuestionConservee::Editables TDVQuestionConservee::EditablesActuels() const
{
    Editables e;
    e.aide = FenAide();
    e.info = FInformationQuestion;
    e.court = FLibelleCourt;
    e.renvoi = qMax(0, FBranchement);
    e.commentaires = {FConstatQR, FObservationQR, QString::number(FNiveauQR),
                      FConstatNR, FObservationNR, QString::number(FNiveauNR)};
    e.correction = Corrige.ToQStringList();
    for (const TDVReponse* r : ReponsesDe(*this)) {
        e.libelles.append(r->Libelle());
        e.courts.append(r->LibelleCourt());
    }
    return e;
}

// Each property is compared with what the element held when it took the
// kept question (its constants already put in, its texts as the element
// keeps them): only a difference, a change made in the document, goes into
// the kept definition, which otherwise stays as it was read.
void TDVQuestionConservee::AppliqueEditions(TVultarQuestion& Q) const
{
    // A title is only text.
    QString titre = Q.GetTitre().Text();
    titre.remove(QStringLiteral("\r\n"));
    if (!Libelle().trimmed().isEmpty() && Libelle().trimmed() != titre.trimmed()) {
        Q.FTitre.Clear();
        Q.FTitre.Add(Libelle());
    }
    if (!FAvecEditablesLus)
        return;
    const Editables maintenant = EditablesActuels();
    const Editables& lus = FEditablesLus;
    if (Differe(maintenant.aide, lus.aide))
        Q.FenAide.Assign(maintenant.aide);
    if (Differe(maintenant.info, lus.info))
        Q.SetInfSt(maintenant.info);
    if (Differe(maintenant.court, lus.court)) {
        Q.ftitc.Clear();
        if (!TrimCtl(maintenant.court).isEmpty())
            Q.ftitc.SetText(maintenant.court);
    }
    if (maintenant.renvoi != lus.renvoi) {
        if (maintenant.renvoi <= 0) {
            if (!Q.ChemineQ.empty())
                Q.ChemineQ.erase(Q.ChemineQ.begin());
        } else if (Q.ChemineQ.empty()) {
            Tchemine saut;
            saut.ou = static_cast<quint16>(maintenant.renvoi);
            Q.ChemineQ.push_back(saut);
        } else {
            Q.ChemineQ.front().ou = static_cast<quint16>(maintenant.renvoi);
        }
    }
    if (Differe(maintenant.commentaires, lus.commentaires)) {
        Q.Dek1 = FConstatQR;
        Q.Dek2 = FObservationQR;
        Q.Dekn1 = static_cast<quint8>(FNiveauQR);
        Q.Dek3 = FConstatNR;
        Q.Dek4 = FObservationNR;
        Q.Dekn2 = static_cast<quint8>(FNiveauNR);
    }
    if (Differe(maintenant.correction, lus.correction))
        Q.SetCorrection(maintenant.correction.join(QStringLiteral("\r\n")));
    // The texts of its labels, in place: a label keeps its code. Labels
    // added, removed or moved stop the save (MotifPerteVultar).
    for (qsizetype i = 0;
         i < maintenant.libelles.size() && i < lus.libelles.size() && i < Q.FReponses.Count(); ++i) {
        if (Differe(maintenant.libelles.at(i), lus.libelles.at(i)))
            Q.FReponses.Put(int(i), TrimCtl(maintenant.libelles.at(i)));
        if (i < lus.courts.size() && Differe(maintenant.courts.at(i), lus.courts.at(i))) {
            while (Q.frepc.Count() <= i)
                Q.frepc.Add(QString());
            Q.frepc.Put(int(i), TrimCtl(maintenant.courts.at(i)));
        }
    }
}

QString TDVQuestionConservee::MotifPerteVultar() const
{
    std::unique_ptr<TVultarQuestion> question = QuestionLue();
    if (!question)
        return QString();
    const QList<const TDVReponse*> reponses = ReponsesDe(*this);
    bool memes = reponses.size() == question->FReponses.Count();
    for (int i = 0; memes && i < reponses.size(); ++i)
        memes = reponses.at(i)->CodeVultar(FObjetID) == 0 || reponses.at(i)->CodeVultar(FObjetID) == i + 1;
    if (memes)
        return QString();
    return QStringLiteral("elle est conservée telle que l'étude l'a définie, et ses %1 libellés de réponses "
                          "ne peuvent qu'y changer de texte : ni ajoutés, ni supprimés, ni déplacés")
        .arg(question->FReponses.Count());
}

void TDVQuestionConservee::ConserveQuestion(TVultarQuestion& TVQ, quint8 VersionAncienne)
{
    SetVultarQuestion(&TVQ);
    if (VersionAncienne == 0 || VersionAncienne >= 22)
        return;
    TGrosArray tampon;
    const qint64 longueur = qint64(TVQ.LaSauvegarde(VersionAncienne, tampon)) - 1;
    if (longueur <= 0)
        return;
    FAncien = tampon.Mid(1, longueur);
    FVersionAncienne = VersionAncienne;
}

bool TDVQuestionConservee::SetVultarQuestion(TVultarQuestion* TVQ)
{
    const bool resultat = TObjetDVBase::SetVultarQuestion(TVQ);
    FDefinition.clear();
    FSyntaxe.clear();
    FAncien.clear();
    FVersionAncienne = 0;
    FEditablesLus = Editables();
    FAvecEditablesLus = false;
    if (!TVQ)
        return resultat;
    FEditablesLus = EditablesActuels();
    FAvecEditablesLus = true;
    TMemoryStream flux;
    TVQ->SaveToStream(flux);
    FDefinition = flux.Data();
    TStringList lignes;
    if (TVQ->LiStx.Count() > 0)
        TVQ->Dedoublonnage();
    for (int j = 0; j < TVQ->LiStx.Count(); ++j)
        TVQ->LiStx.Items(j)->Sauver(lignes, 1);
    FSyntaxe = lignes.ToQStringList();
    return resultat;
}

void TDVQuestionConservee::Init(const QString& Fld)
{
    TObjetDVBase::Init(Fld);
    FState = TChampsStringState::ssInvisible;
}

void TDVQuestionConservee::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    TObjetDVBase::CopySource(Source, TypeCopie);
    const auto* source = dynamic_cast<const TDVQuestionConservee*>(&Source);
    if (!source || source == this || TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    FDefinition = source->FDefinition;
    FSyntaxe = source->FSyntaxe;
    FMotif = source->FMotif;
    FAncien = source->FAncien;
    FVersionAncienne = source->FVersionAncienne;
    FEditablesLus = source->FEditablesLus;
    FAvecEditablesLus = source->FAvecEditablesLus;
}
