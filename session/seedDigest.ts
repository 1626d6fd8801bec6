/**
 * SHA-256 of the canonical form of the untouched sample workspace. No sample
 * workspace ships with this program, so the value matches no canonical text
 * and recognition stays inert.
 */
export const SEED_DIGEST = "5d1b7c0f9a4e3b2d8c6f1a0e9d7b5c3a1f8e6d4c2b0a9f7e5d3c1b8a6f4e2d0c";
