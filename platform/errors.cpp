#include "platform/errors.h"

#include <cstdio>

#include "platform/text.h"

namespace pk {

PkError::PkError(int number, const std::string& detail)
    : std::runtime_error("error " + std::to_string(number) + (detail.empty() ? "" : ": " + detail)),
      number_(number),
      detail_(detail) {}

PkError::PkError(int number, const std::string& detail, std::vector<std::string> advice)
    : PkError(number, detail) {
  advice_ = std::move(advice);
}

void raise_error(int number, const std::string& detail) { throw PkError(number, detail); }

std::string error_message(int number) {
  switch (number) {
    case kErrOutOfData:
      return "DATA ステートメントが足りません。";
    case kErrIllegalCall:
      return "プロシージャの呼び出し、または引数が不正です。";
    case kErrOverflow:
      return "オーバーフローしました。";
    case kErrOutOfMemory:
      return "メモリが不足しています。";
    case kErrSubscript:
      return "インデックスが有効範囲にありません。";
    case kErrDivisionByZero:
      return "0 で除算しました。";
    case kErrBadFileNumber:
      return "ファイル名または番号が不正です。";
    case kErrFileNotFound:
      return "ファイルが見つかりません。";
    case kErrFileAlreadyOpen:
      return "ファイルは既に開かれています。";
    case kErrDeviceIO:
      return "デバイス I/O エラーです。";
    case kErrDiskFull:
      return "ディスクがいっぱいです。";
    case kErrFileExists:
      return "既に同名のファイルが存在しています。";
    case kErrInputPastEnd:
      return "ファイルにこれ以上データがありません。";
    case kErrPathNotFound:
      return "ファイルまたはフォルダが見つかりません。";
    case kErrFolderExists:
      return "フォルダは既に存在しています。";
    case kErrPermission:
      return "書き込みできません。";
    case kErrDriveNotReady:
      return "ドライブの準備ができていません。";
    case kErrWriteProtected:
      return "書き込み禁止です。";
    default:
      return "アプリケーション定義またはオブジェクト定義のエラーです。";
  }
}

void note_to_log(const std::string& line) {
  std::fprintf(stderr, "pomorika: %s\n", cp932_to_utf8(line).c_str());
}

}  // namespace pk
