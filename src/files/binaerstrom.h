// Little-endian building and bounded reading of the program's binary files.
// The reader never reads past its data: a field that does not fit raises ELesefehler, which
// the readers' guarded blocks catch.
#pragma once

#include <QByteArray>
#include <QString>

#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>

class ELesefehler : public std::runtime_error {
public:
    ELesefehler() : std::runtime_error("Lesefehler") {}
};

// The record and section terminator "{|}".
constexpr char trennzeichen[3] = {'{', '|', '}'};

class TSchreibpuffer {
public:
    QByteArray daten;

    void byte(uint8_t w) { daten.append(char(w)); }
    void sbyte(int8_t w) { daten.append(char(w)); }
    void word(uint16_t w) { roh(&w, 2); }
    void sword(int16_t w) { roh(&w, 2); }
    void long32(int32_t w) { roh(&w, 4); }
    void ulong32(uint32_t w) { roh(&w, 4); }
    void single(float w) { roh(&w, 4); }
    void dbl(double w) { roh(&w, 8); }
    // Short string: length byte and at most 255 bytes of Windows-1252 text.
    void kurztext(const QString &text);
    void kurzbytes(const QByteArray &bytes);
    void bytes(const QByteArray &b) { daten.append(b); }
    void bytes(const char *p, qsizetype n) { daten.append(p, n); }
    void trenner() { daten.append(trennzeichen, 3); }

private:
    void roh(const void *p, size_t n)
    {
        static_assert(std::endian::native == std::endian::little);
        daten.append(static_cast<const char *>(p), qsizetype(n));
    }
};

class TLesepuffer {
public:
    TLesepuffer(const char *daten, qsizetype groesse) : d_(daten), n_(groesse) {}
    explicit TLesepuffer(const QByteArray &b) : d_(b.constData()), n_(b.size()) {}

    qsizetype position() const { return pos_; }
    qsizetype groesse() const { return n_; }
    qsizetype rest() const { return n_ - pos_; }
    bool ende() const { return pos_ >= n_; }
    // Positions outside the data are clamped to its ends.
    void setzen(qsizetype p) { pos_ = p < 0 ? 0 : (p > n_ ? n_ : p); }
    const char *zeiger() const { return d_ + pos_; }

    uint8_t byte() { return *reinterpret_cast<const uint8_t *>(nehmen(1)); }
    int8_t sbyte() { return int8_t(byte()); }
    uint16_t word() { return wert<uint16_t>(); }
    int16_t sword() { return wert<int16_t>(); }
    int32_t long32() { return wert<int32_t>(); }
    uint32_t ulong32() { return wert<uint32_t>(); }
    float single() { return wert<float>(); }
    double dbl() { return wert<double>(); }
    QString kurztext();
    QByteArray kurzbytes();
    // n bytes; raises when fewer remain (n is never trusted to allocate).
    QByteArray bytes(qsizetype n)
    {
        const char *p = nehmen(n);
        return QByteArray(p, n);
    }
    void ueberspringen(qsizetype n) { nehmen(n); }
    // Reads three bytes and tells whether they were "{|}".
    bool trenner_lesen()
    {
        const char *p = nehmen(3);
        return std::memcmp(p, trennzeichen, 3) == 0;
    }
    // Reads byte by byte until a terminator has been read; false (at the end of the data)
    // when there is none.
    bool bis_trenner();

private:
    const char *nehmen(qsizetype n)
    {
        if (n < 0 || n > n_ - pos_)
            throw ELesefehler();
        const char *p = d_ + pos_;
        pos_ += n;
        return p;
    }
    template <class T>
    T wert()
    {
        T w;
        std::memcpy(&w, nehmen(sizeof(T)), sizeof(T));
        return w;
    }

    const char *d_;
    qsizetype n_;
    qsizetype pos_ = 0;
};
