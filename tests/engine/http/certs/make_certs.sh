#!/usr/bin/env bash
# Makes the test CA and the loopback server certificates the HTTP tests use (valid for 100 years).
set -euo pipefail
cd "$(dirname "$0")"
days=36500
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days $days \
    -subj "/CN=riddlebox test CA" -keyout ca.key -out ca.pem
server() { # name, subjectAltName
    openssl req -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj "/CN=$1" -keyout "$1.key" -out "$1.csr"
    openssl x509 -req -in "$1.csr" -CA ca.pem -CAkey ca.key -CAcreateserial -days $days \
        -extfile <(printf "subjectAltName=%s\nbasicConstraints=CA:FALSE\n" "$2") -out "$1.pem"
    rm "$1.csr"
}
server localhost "DNS:localhost,IP:127.0.0.1"
server elsewhere.example "DNS:elsewhere.example"
# A certificate no CA of the tests vouches for.
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days $days \
    -subj "/CN=localhost" -addext "subjectAltName=DNS:localhost,IP:127.0.0.1" -keyout self.key -out self.pem
rm -f ca.srl ca.key
