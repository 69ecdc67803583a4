#pragma once

// Keeps the engine log off stderr while a target runs, so the fuzzer's own output stays
// readable and fast. Call once from LLVMFuzzerInitialize.
void QuietLog();
