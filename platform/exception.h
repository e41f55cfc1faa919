#pragma once
#include <exception>
#include <QByteArray>
#include <QString>

// Project exceptions carry the exact (French) text the user sees. `ClassName`
// names the error kind the way stored messages such as "Exception (%s) : %s"
// expect it.
class Exception : public std::exception
{
public:
    explicit Exception(QString message);
    const QString& Message() const { return FMessage; }
    void SetMessage(const QString& message);
    virtual QString ClassName() const { return QStringLiteral("Exception"); }
    const char* what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

#define SAISIE_DECLARE_EXCEPTION(Name, Base)                                                                 \
    class Name : public Base                                                                                 \
    {                                                                                                        \
    public:                                                                                                  \
        using Base::Base;                                                                                    \
        QString ClassName() const override { return QStringLiteral(#Name); }                                 \
    };

SAISIE_DECLARE_EXCEPTION(EStreamError, Exception)
SAISIE_DECLARE_EXCEPTION(EReadError, EStreamError)
SAISIE_DECLARE_EXCEPTION(EWriteError, EStreamError)
SAISIE_DECLARE_EXCEPTION(EFOpenError, EStreamError)
SAISIE_DECLARE_EXCEPTION(EFCreateError, EStreamError)
SAISIE_DECLARE_EXCEPTION(EConvertError, Exception)
SAISIE_DECLARE_EXCEPTION(EListError, Exception)
SAISIE_DECLARE_EXCEPTION(EOutOfMemory, Exception)
// A call that reached an operation its class leaves to descendants.
SAISIE_DECLARE_EXCEPTION(EAbstractError, Exception)

// The platform's stream texts, used verbatim by callers that compare them.
inline const QString SReadError = QStringLiteral("Erreur de lecture du flux");
inline const QString SWriteError = QStringLiteral("Erreur d'écriture dans le flux");
inline const QString SAbstractError = QStringLiteral("Erreur abstraite");
