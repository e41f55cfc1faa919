#pragma once
#include "entry/touch/touchesclavier.h"
#include "platform/tfont.h"

#include <functional>
#include <memory>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

class QLabel;
class QObject;
class QLineEdit;
class QWidget;
class TClavierVirtuel;
class TCoche;
class TCtrlsQuestion;
class TDVDebTableau;
class TObjPCG;
class TObjetDV;
class TOptionDocVultar;
class TVultarQuestion;

// What the entry form lends the controls of its page.
struct TContexteCtrls
{
    QWidget* Parent = nullptr; // the question area
    TObjPCG* LePCG = nullptr;
    TOptionDocVultar* ODVul = nullptr;
    TClavierVirtuel* Clavier = nullptr;
    TDVDebTableau* TabEnCours = nullptr;
    // Pixels.
    qint32 MargeG = 0, MargeH = 0, MargeD = 0, MargeB = 0;
    QString ImgCoche, ImgDeCoche, StrImgTexte, StrImgTexteDown;
    std::function<void(TCoche*)> ClicCoche;
    std::function<void(TCoche*)> MouseDownCoche, MouseUpCoche;
    std::function<qint32(TCtrlsQuestion*, QString&)> NumeroteQuestion;
    // Resolves a picture of the model or the study; false when not found.
    std::function<bool(QString&)> ChercheImage;
};

// The parts of one question on a touch page: title, answer labels or
// pictures, boxes, edit box. The parts are widgets of the question area;
// this object owns them and frees them with itself.
class TCtrlsQuestion
{
public:
    // Table state: 0 outside tables, 1 a table's header, 2 a table row.
    // Question: the number of `question` in the questionnaire, which the
    // document's number for E need not be. None for a question with no
    // touch control (computed, identifier...).
    static std::unique_ptr<TCtrlsQuestion> CreeCtrlsQuestion(const TContexteCtrls& contexte, TObjetDV* E,
                                                             TVultarQuestion* question, qint32 etatTableau,
                                                             qint32 Question);

    virtual ~TCtrlsQuestion();

    virtual QString Valeur() const;
    virtual void SetValeur(const QString& v);
    virtual void OnNewChar(QObject* sender, QChar ch, TcharSpecial genre);
    virtual void Place(qint32 x, qint32 y);
    virtual void DecalesCoches(qint32 dx, qint32 dy, bool maj);
    virtual void Positionne() {}
    virtual void OnClickCoche(TCoche*) {}
    virtual void addCoche(qint32 x, qint32 y, qint32 numRep);
    virtual void OnSelectEdit() {}
    virtual void OptimisePlacement(qint32, qint32) {}
    virtual void SetPanelParent(QWidget* panel);

    // Lays the control out at its Origine.
    void PositionInit();
    void CalculRect();
    QRect GetRectCoches() const;
    QRect GetRectLabels() const;
    void addReponse(const QString& texte);
    void addReponseImage(const QString& fichier);
    void OnMouseDownCoche(TCoche* c);
    void OnMouseUpCoche(TCoche* c);
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }

    // The label wraps at `largeur` and takes the height it needs.
    static void AjusteLargeurLabel(QLabel* label, qint32 largeur);
    // Every widget moves down to share the bottom of the tallest.
    static void AligneBasControles(const QList<QWidget*>& liste);

    qint32 numQuestAffInt = -1;
    QString numQuestAffStr;
    QLabel* Titre = nullptr;
    QList<QWidget*> LiRep; // answer labels or pictures
    QList<TCoche*> LiCoche;
    qint32 hCoche = 0, lCoche = 0;
    qint32 question = 0;
    QWidget* Parent = nullptr;
    QString ImgCoche, ImgDeCoche, StrImgTexte, StrImgTexteDown;
    qint32 Left = 0, Top = 0, Right = 0, Bottom = 0, Width = 0, Height = 0;
    TOptionDocVultar* ODVul = nullptr;
    TObjPCG* LePCG = nullptr;
    TVultarQuestion* Tvq = nullptr;
    TObjetDV* ODV = nullptr;
    TDVDebTableau* DebTableau = nullptr;
    TFont FontRep, FontQuest;
    Qt::Alignment alignment = Qt::AlignRight;
    QPoint Origine;
    qint32 EcartCocheLabel = 10;
    QPoint margeHG, margeBD;
    QLineEdit* LeEdit = nullptr;
    bool isTableau = false;
    bool QuestOk = false;
    std::function<void(TCoche*)> OnClickCocheParent, OnMouseDownCocheParent, OnMouseUpCocheParent;
    bool AffClavier = false;
    TClavierVirtuel* clavier = nullptr;
    QString PassageLigne;
    std::function<qint32(TCtrlsQuestion*, QString&)> OnGetNumeroQuestion;

    // The paper-form layout of a closed question's answers: 1 labels left of
    // the boxes, 2 labels right; answers fill rows rather than columns.
    qint32 DispositionReponses = 1;
    bool SensColGaucheDroite = true;

protected:
    TCtrlsQuestion() = default;
    virtual void Create(const TContexteCtrls& contexte);
    // Edit box under the title, or beside it when the element asks for it.
    void PositionneEdit(qint32 apresTitre);
    // Lays the keys out in rows as PassageLigne gives, under the edit box and
    // inside the zone, and shows them.
    void DisposeTouches();
    qint32 LargeurZone() const; // the question area less the margins
    void AjouteTouches(const QString& touches, const QString& passage);

private:
    bool FVisible = true;
};
